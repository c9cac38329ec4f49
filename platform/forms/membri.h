#pragma once
// Members that one window calls on another by name. A window offers them by
// implementing the interface; the caller asks with dynamic_cast and goes on
// without them when the window has none.

namespace forms {

// A window that keeps an edited record and the save prompt can save:
// the dirty flag, the check of the mandatory fields and the save.
class Registrabile {
public:
    virtual ~Registrabile() = default;
    virtual bool Modificato() const = 0;
    virtual void setModificato(bool m) = 0;
    virtual bool Verifica_campi_obbligatori() = 0;
    virtual bool Salva_Record() = 0;
};

} // namespace forms
