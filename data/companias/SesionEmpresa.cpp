/*
 * Holds the one SesionEmpresa, built on first use and shared by reference.
 */
#include "data/companias/SesionEmpresa.h"

namespace torvex::data {

SesionEmpresa &sesionEmpresa()
{
    static SesionEmpresa s;
    return s;
}

} // namespace torvex::data
