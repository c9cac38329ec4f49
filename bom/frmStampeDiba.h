#pragma once
// The two listings of the registries of production: the bills of materials
// of a code range (with or without their component rows) and the work cycles
// of a code range with their lines, each in a small modal window.
#include "Listato.h"
#include "forms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bom {

class frmStamDistinte : public forms::Form {
public:
    frmStamDistinte();
    QLabel *lblDaCodice, *lblACodice, *stbStato;
    QLineEdit *txtDaCodice, *txtDaDescrizione, *txtACodice, *txtADescrizione, *txtDataStampa;
    QCheckBox *chkStampaRighe;
    QPushButton *cmdStampa, *cmdEsci;

    static registries::Listato ListatoDistinte(const QString &da, const QString &a, bool righe, const QString &data,
                                               const QString &titolo, std::function<void(const QString &)> stato = {});
    void cmdStampa_Click();

protected:
    void Form_Load() override;
};

class frmStamLavoraz : public forms::Form {
public:
    frmStamLavoraz();
    QLineEdit *txtDaCodLavorazione, *txtDaDesLavorazione, *txtACodLavorazione, *txtADesLavorazione;
    QLabel *stbStato;
    QPushButton *cmdStampa, *cmdEsci;

    static registries::Listato ListatoSchede(const QString &da, const QString &a, const QString &titolo,
                                             std::function<void(const QString &)> stato = {});
    void cmdStampa_Click();

protected:
    void Form_Load() override;
};

} // namespace bom
