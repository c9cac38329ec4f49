/*
 * Creates text boxes and gives code fields their behaviour: a hint on focus, an F4 search, and a
 * check that completes the code and shows its description. ImpostaCampoArticolo and
 * Controparte::Imposta fill an mfc::CampoCodice with callbacks and pass it to ImpostaCampoCodice,
 * so the widgets those callbacks point to must still exist when they run. For a counterparty the
 * radio buttons hold the kind, which search and check read through Tipo when they run.
 */
#include "CampiSelezione.h"

#include "Avvisi.h"
#include "CodiciCollegati.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "FunzioniComuniLettori.h"
#include "FunzioniComuniLettoriArticoli.h"
#include "FunzioniComuniServizi.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiCodici.h"
#include "clsRicerca.h"
#include "forms.h"
#include "prompter.h"
#include "vb.h"
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace warehouse {

namespace mfc = ModFormattazioneCampi;
namespace fc = FunzioniComuni;
using namespace Qt::Literals::StringLiterals;

QLineEdit *CampoTesto(QWidget *genitore, const char *nome, int lunghezza)
{
    auto *e = new QLineEdit(genitore);
    e->setObjectName(QString::fromUtf8(nome));
    if (lunghezza > 0)
        forms::setMaxLength(*e, lunghezza);
    return e;
}

QLineEdit *CampoMostrato(QWidget *genitore, const char *nome)
{
    QLineEdit *e = CampoTesto(genitore, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

void Suggerimento(QWidget *campo, const QString &testo)
{
    forms::eventi(campo).GotFocus = [campo, testo] {
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            mfc::GotFocus_Campo(*e);
        fc::MessaggioStato(testo);
    };
}

void ImpostaCampoArticolo(QLineEdit *codice, QLineEdit *descrizione, const QString &suggerimento, bool beep)
{
    mfc::CampoCodice c;
    c.campo = codice;
    c.ricerca = mfc::Metodo(&clsRicerca::F4Articoli);
    c.suggerimento = suggerimento;
    c.convalida = [codice, descrizione, beep] {
        const QString testo = codice->text().trimmed();
        if (testo.isEmpty()) {
            descrizione->clear();
            return;
        }
        const QString articolo = fc::ArticoloDaCodiceAggiuntivo(testo);
        // Compared with the text as typed, not the trimmed copy, so blanks around a code count as
        // a change; when nothing differs, setText is skipped and the cursor stays put.
        if (articolo != codice->text())
            codice->setText(articolo);
        const QString d = fc::DescrizioneArticolo(articolo);
        descrizione->setText(d);
        if (d.isEmpty() && beep)
            forms::Beep();
    };
    mfc::ImpostaCampoCodice(c);
}

QDate DataCampo(const QLineEdit *campo)
{
    const vb::Variant d = fc::DataDaMaschera(*campo);
    return d.isNull() ? QDate() : QDate::fromString(d.toString(), u"dd/MM/yyyy"_s);
}

QString Controparte::Tipo() const
{
    return opzioni[1]->isChecked() ? u"C"_s : opzioni[2]->isChecked() ? u"F"_s : QString();
}

void Controparte::Imposta(const QString &suggerimento)
{
    // clicked fires for the user's clicks but not for setChecked, so code that selects a button
    // itself must also call Scegli. The lambda keeps `this`: the struct must stay at its address
    // while the window lives.
    for (int i = 0; i < 3; ++i)
        QObject::connect(opzioni[i], &QRadioButton::clicked, finestra, [this, i] { Scegli(i); });
    mfc::CampoCodice c;
    c.campo = codice;
    c.etichetta = etichetta;
    c.ricerca = [this](clsRicerca &server, const QString &t, const QString &db) -> QString {
        const QString tipo = Tipo();
        // With no kind chosen there is no list to search, and the text comes back unchanged.
        return tipo.isEmpty() ? t : registries::RicercaCliFor(tipo)(server, t, db);
    };
    c.suggerimento = suggerimento;
    c.numerico = true;
    c.convalida = [this] {
        const QString t = codice->text().trimmed();
        // "42" becomes "000042"; a typed zero becomes "000000" and is handled like an empty field.
        const QString cod = t.isEmpty() ? t : vb::Format(qint64(mfc::ConvertiNumero(t)), u"000000"_s);
        if (cod.isEmpty() || cod == u"000000"_s) {
            codice->clear();
            ragioneSociale->clear();
            return;
        }
        codice->setText(cod);
        // With no kind chosen, the code is looked up as a customer's.
        const QString tipo = Tipo().isEmpty() ? u"C"_s : Tipo();
        if (!fc::EsisteCliFor(cod, tipo)) {
            fc::Avviso(u"Codice non in archivio."_s, forms::vbExclamation, finestra->Caption());
            ragioneSociale->clear();
            // Enabled before the focus is set, since a disabled widget cannot take it; the
            // selection lets the next key replace the code.
            codice->setEnabled(true);
            codice->setFocus(Qt::OtherFocusReason);
            codice->selectAll();
            return;
        }
        ragioneSociale->setText(fc::RagioneSociale(cod, tipo));
    };
    mfc::ImpostaCampoCodice(c);
}

void Controparte::Scegli(int indice)
{
    // A code has a meaning only within its kind, so it is dropped when the kind changes.
    codice->clear();
    ragioneSociale->clear();
    etichetta->setText(indice == 1 ? u"Cliente"_s : indice == 2 ? u"Fornitore"_s : QString());
    for (QWidget *w : {static_cast<QWidget *>(codice), static_cast<QWidget *>(etichetta)})
        indice == 0 ? fc::DisabilitaPerTipo(*w) : fc::AbilitaPerTipo(*w);
}

} // namespace warehouse
