// Draws numbers from one counter and prints each, one a line: run twice at
// once by the concurrency test.
#include "platform/dao/DBEngine.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    using namespace torvex::dao;
    try {
        auto db = DBEngine::instance().workspace(0).OpenDatabase(QString::fromLocal8Bit(argv[1]));
        const int n = std::atoi(argv[2]);
        for (int i = 0; i < n; ++i)
            std::printf("%.0f\n", db->DrawNumber("CONTADORES", {"SERIE"}, {"00"}, "FACTURAS"));
        db->Close();
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
