/*
 * Lists the banks and their agencies for a chosen print date and range of bank codes. The
 * constructor builds the window and gives its fields focus handlers, which offer today's date and
 * pad the codes to five digits. cmdStampa_Click insists on a valid date, then passes the field
 * texts to ListatoBanche, which only describes the listing: frame, headings, messages and a
 * function that turns one record into lines. That description goes to StampaListato, and progress
 * texts come back through a callback into stbStato.
 */
#include "frmStampaBanche.h"
#include "Avvisi.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Testi.h"
#include "TestiBanche.h"
#include "vb.h"
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace FunzioniComuni;
using namespace registries;
namespace mfc = ModFormattazioneCampi;

namespace {

QLineEdit *campoStampaBanche(QWidget *genitore, const char *nome, int lunghezza)
{
    auto *e = new QLineEdit(genitore);
    e->setObjectName(QLatin1String(nome));
    forms::setMaxLength(*e, lunghezza);
    return e;
}

} // namespace

frmStampaBanche::frmStampaBanche() : Form(QStringLiteral("frmStampaBanche"))
{
    setCaption(QStringLiteral("Stampa banche clienti"));
    txtDataStampa = new QLineEdit(this);
    txtDataStampa->setObjectName(QStringLiteral("txtDataStampa"));
    // With a mask the text is never empty: an untouched field still reads "//". That is why the
    // date is tested through DataDaMaschera and not with isEmpty.
    txtDataStampa->setInputMask(QStringLiteral("99/99/9999;_"));
    auto *selezione = new QGroupBox(QStringLiteral("Tipo di selezione"), this);
    txtDaCodice = campoStampaBanche(selezione, "txtDaCodice", 5);
    txtACodice = campoStampaBanche(selezione, "txtACodice", 5);
    stbStato = new QLabel(this);
    stbStato->setObjectName(QStringLiteral("stbStato"));
    cmdStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdEsci = new QPushButton(QStringLiteral("&Esci"), this);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    ImpostaPulsanteCancel(cmdEsci);
    auto *s = new QGridLayout(selezione);
    s->addWidget(new QLabel(QStringLiteral("Da codice banca"), selezione), 0, 0);
    s->addWidget(txtDaCodice, 0, 1);
    s->addWidget(new QLabel(QStringLiteral("A codice banca"), selezione), 1, 0);
    s->addWidget(txtACodice, 1, 1);
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Data di stampa"), this), 0, 0);
    g->addWidget(txtDataStampa, 0, 1);
    g->addWidget(selezione, 1, 0, 1, 3);
    g->addWidget(cmdStampa, 2, 1);
    g->addWidget(cmdEsci, 2, 2);
    g->addWidget(stbStato, 3, 0, 1, 3);

    // Taken by reference, because the handlers must be stored in the field's own event record and
    // not in a copy.
    forms::Eventi &data = forms::eventi(txtDataStampa);
    data.GotFocus = [this] {
        MessaggioStato(QStringLiteral(" Indicare la data della stampa"));
        mfc::ImpostaColoreSfondo(*txtDataStampa, QColor(0xFF, 0xFF, 0xC0));
        if (DataDaMaschera(*txtDataStampa).isNull())
            txtDataStampa->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    };
    data.LostFocus = [this] {
        mfc::LostFocus_Colore(*txtDataStampa);
        mfc::LostFocus_Data(*txtDataStampa);
    };
    // Each handler captures its own `e` by value, since the loop variable is gone when focus
    // moves. On leaving, "12" becomes "00012"; an empty text or a zero converts to 0 and stays as
    // typed, which ListatoBanche reads as no limit.
    for (QLineEdit *e : {txtDaCodice, txtACodice}) {
        forms::eventi(e).GotFocus = [e] { mfc::GotFocus_Campo(*e); };
        forms::eventi(e).LostFocus = [e] {
            const double n = mfc::ConvertiNumero(e->text());
            if (n != 0)
                e->setText(vb::Format(qint64(n), QStringLiteral("00000")));
            mfc::LostFocus_Campo(*e);
        };
    }
    connect(cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmStampaBanche::Form_Load()
{
    CentraForm(*this);
    mfc::InizializzaForm(*this, height());
}

// No record is read here. The function stored in `righe` runs later on the recordset it is given,
// so it captures by value and refers to no local of this call.
Listato frmStampaBanche::ListatoBanche(const QString &data, const QString &da, const QString &a, const QString &titolo,
                                       std::function<void(const QString &)> avanzamento)
{
    const double primo = mfc::ConvertiNumero(da), ultimo = mfc::ConvertiNumero(a);
    Listato l;
    l.tabella = QStringLiteral("Banche clienti");
    l.offsetY = 2;
    l.cornice.Titolo = QStringLiteral(" STAMPA BANCHE CLIENTI  ");
    l.cornice.DataStampa = data;
    l.cornice.YIntestazioni = 17;
    l.cornice.RighePerPagina = 73;
    l.cornice.Trattini = 92;
    // A bound of 0 is shown in words, else as typed: "00012" and an empty end give "Da
    // codice:00012  A codice:Ultimo".
    l.cornice.Intestazioni = {QStringLiteral("Da codice:") + (primo == 0 ? QStringLiteral("Primo") : da) + QStringLiteral("  A codice:")
                                  + (ultimo == 0 ? QStringLiteral("Ultimo") : a),
                              QStringLiteral("Banca / Agenzia  Descrizione         Cod.ABI  Cod.CAB")};
    // Remembers the last bank printed between one record and the next. The lambda's captures are
    // read-only and it may be copied, so the value sits behind a shared pointer; it is empty until
    // the first printed record, which therefore counts as a new bank.
    auto precedente = std::make_shared<std::optional<QString>>();
    l.righe = [primo, ultimo, precedente, avanzamento](dao::Recordset &rs) {
        const QString banca = FormattaCampo(rs(QStringLiteral("Codice Banca"))).toString();
        const double n = mfc::ConvertiNumero(banca);
        // Both ends are included: with 10 and 20, bank 20 is printed and 21 is not. A record left
        // out returns no groups and does not touch `precedente`.
        if ((primo != 0 && n < primo) || (ultimo != 0 && n > ultimo))
            return QVector<GruppoListato>{};
        // The callback defaults to an empty function, and calling that would throw.
        if (avanzamento)
            avanzamento(QStringLiteral("Stampa banche: ") + banca);
        // The widths and gaps follow the second heading line: description at character 17, ABI at
        // 37, CAB at 46. Change one and the other must change too.
        const QString riga = Colonna(banca, 5) + QStringLiteral("   ") + Colonna(rs(QStringLiteral("Codice Agenzia")), 5)
                             + QStringLiteral("    ") + Colonna(rs(QStringLiteral("Descrizione")), 15) + QStringLiteral("     ")
                             + Colonna(rs(QStringLiteral("Codice ABI")), 5) + QStringLiteral("    ") + Colonna(rs(QStringLiteral("Codice CAB")), 5);
        const bool cambio = !*precedente || **precedente != banca;
        *precedente = banca;
        if (cambio)   // a new bank: an empty line and its line in bold, on one page
            return QVector<GruppoListato>{GruppoListato{.righe = {RigaReport{}, RigaReport{riga, true}}, .intero = true}};
        return QVector<GruppoListato>{GruppoListato{.righe = {RigaReport{riga}}}};
    };
    l.vuota = QString(registries::Testi::kNessunDatoTabellaVuotaEsclamativo);
    l.titoloVuota = titolo;
    l.titoloNessunDato = titolo;
    l.titoloErrore = titolo;
    return l;
}

void frmStampaBanche::cmdStampa_Click()
{
    if (DataDaMaschera(*txtDataStampa).isNull()) {
        Avviso(QString(registries::Testi::kCampoObbligatorio), forms::vbExclamation, Caption());
        return;
    }
    // The codes go as text: ListatoBanche needs their numbers to filter and the texts themselves
    // for the heading.
    StampaListato(ListatoBanche(txtDataStampa->text(), txtDaCodice->text(), txtACodice->text(), Caption(),
                                [this](const QString &t) { stbStato->setText(t); }));
    stbStato->setText(QStringLiteral("Elaborazione completata - stampa in corso"));
}
