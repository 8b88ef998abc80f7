// Every program allocates through jemalloc (linked by the build): a build
// where the C library's allocator still answers malloc links without a word,
// and only the run's speed would tell.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

TEST(Memoria, MallocYFreeSonLosDeJemalloc)
{
    void *ctl = dlsym(RTLD_DEFAULT, "mallctl");
    ASSERT_NE(ctl, nullptr) << "jemalloc is not loaded";
    Dl_info de{};
    ASSERT_NE(dladdr(ctl, &de), 0);
    for (const char *nombre : {"malloc", "free", "realloc", "calloc", "malloc_usable_size"}) {
        Dl_info i{};
        void *f = dlsym(RTLD_DEFAULT, nombre);
        ASSERT_NE(f, nullptr) << nombre;
        ASSERT_NE(dladdr(f, &i), 0) << nombre;
        EXPECT_STREQ(i.dli_fname, de.dli_fname) << nombre << " is answered by another library";
    }
    // And it answers as itself.
    const char *version = nullptr;
    size_t largo = sizeof(version);
    using Mallctl = int (*)(const char *, void *, size_t *, void *, size_t);
    ASSERT_EQ(reinterpret_cast<Mallctl>(ctl)("version", &version, &largo, nullptr, 0), 0);
    EXPECT_NE(std::strlen(version), 0u);
}
