// Another program of the suite sharing the registry with the test:
//   peer read <key> <name>               prints the value's text
//   peer write <key> <name> <text>       writes one text value
//   peer burst <key> <prefix> <count>    writes <prefix>0..<count-1>, one call each
// The store folder comes from TORVEX_REGISTRY_DIR, inherited from the test.
#include "platform/registry/Registro.h"

#include <cstdio>
#include <cstring>

using namespace torvex;

int main(int argc, char **argv)
{
    auto arg = [&](int i) { return QString::fromUtf8(argv[i]); };
    RaizRegistro = 0;
    if (argc == 4 && std::strcmp(argv[1], "read") == 0) {
        const QByteArray text = LEEREGISTRO(arg(2), arg(3)).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "write") == 0)
        return ESCRIBEREGISTRO(arg(2), arg(3), arg(4), RegSz);
    if (argc == 5 && std::strcmp(argv[1], "burst") == 0) {
        const int count = arg(4).toInt();
        for (int i = 0; i < count; ++i) {
            if (ESCRIBEREGISTRO(arg(2), arg(3) + QString::number(i), QString::number(i), RegSz) != RegOk)
                return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: read|write|burst ...\n");
    return 2;
}
