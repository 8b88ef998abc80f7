#pragma once

namespace torvex::session {

// The main window's public operations that other windows call (the company
// window after it reads or creates a company), without knowing the window.
class OperacionesPrincipal
{
public:
    virtual ~OperacionesPrincipal();
    virtual void leelongi() = 0;
    virtual void RellenaComboEmpresas() = 0;
    virtual void DeUnaEmpresa() = 0;
    virtual void COMERCIOELECTRONICO() = 0;
};

// The main window while it is open; nullptr before and after.
OperacionesPrincipal *principal();
void FijaPrincipal(OperacionesPrincipal *p);

} // namespace torvex::session
