/*
 * Runs SQL action commands against the company database from a text box. The import button appends
 * a file's lines to the box, and nothing is executed until Esegui is pressed and confirmed. The
 * window then passes the whole text to ConsoleSql::Esegui, which watches the tables the command
 * would write and turns a refusal into kVariazioneNegata. Back in the window, that number selects
 * the plain message, while other errors are shown with their code.
 */
#include "frmSql.h"
#include "Contesto.h"
#include "FunzioniComuniFile.h"
#include "FunzioniComuniFinestre.h"
#include "FunzioniComuniInterfaccia.h"
#include "ModFormattazioneCampi.h"
#include "ModFormattazioneCampiFinestre.h"
#include "Shell.h"
#include "Utenti.h"
#include "dao.h"
#include "prompter.h"
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace ConsoleSql {

long Esegui(const QString &comando)
{
    FunzioniComuni::ContestoAzienda &c = FunzioniComuni::Contesto();
    // The engine itself tells which tables the command would change, however
    // the command names them, before anything is changed.
    const bool supervisore = Utenti::Supervisore(c.Utente);
    // Answers true for a table the command may change: the supervisor passes for every name,
    // others for every name but the users' table, compared without letter case. System tables are
    // not tested here; the catch below recognises them among the refused ones.
    dao::TableWriteCheck controllo(c.DbAzienda, [supervisore](const QString &tabella) {
        return supervisore || tabella.compare(kTabellaUtenti, Qt::CaseInsensitive) != 0;
    });
    try {
        c.DbAzienda.Execute(comando, dao::dbFailOnError);
    } catch (const dao::DaoError &e) {
        // A non-empty list tells a refusal from an ordinary SQL failure. System tables are looked
        // for first, so a command refused for both a system table and the users' table gets the
        // system table message.
        const QStringList rifiutate = controllo.refused();
        if (std::any_of(rifiutate.cbegin(), rifiutate.cend(), dao::isSystemTable))
            throw dao::DaoError(kVariazioneNegata,
                                u"Le tabelle di sistema del database possono essere solo lette dai comandi SQL, impossibile continuare."_s);
        if (!rifiutate.isEmpty())
            throw dao::DaoError(kVariazioneNegata, Utenti::kVariazioneSoloSupervisore);
        // No table was refused, so the engine's own error goes on with its number and description
        // intact.
        throw;
    }
    // Read straight after Execute on the same database object, because the count belongs to the
    // last command run there.
    return c.DbAzienda.RecordsAffected();
}

QString Accoda(QString testo, const QStringList &righe)
{
    // A break goes in only where the text is neither empty nor already at the start of a line: "A"
    // with the lines "B" and "C" gives "A\nB\nC", and an empty text gives "B\nC". An empty line
    // adds at most its break, which the next line then uses.
    for (const QString &riga : righe) {
        if (!testo.isEmpty() && !testo.endsWith(u'\n'))
            testo += u'\n';
        testo += riga;
    }
    return testo;
}

} // namespace ConsoleSql

frmSql::frmSql() : Form(u"frmSql"_s)
{
    setCaption(u"Esecuzione comandi SQL"_s);
    txtSql = new QPlainTextEdit(this);
    txtSql->setObjectName(u"txtSql"_s);
    txtSql->setFont(QFont(u"Arial"_s, 10, QFont::Bold));
    txtSql->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    forms::Eventi &e = forms::eventi(txtSql);
    e.GotFocus = [this] {
        FunzioniComuni::MessaggioStato(u"Introdurre una Query di comando (non restituente record)."_s);
        ModFormattazioneCampi::ImpostaColoreSfondo(*txtSql, ModFormattazioneCampi::ColoreFocus());
        const QString testo = txtSql->toPlainText();
        // The text is set again only when trimming changes it, since setPlainText also clears the
        // undo history.
        if (testo.trimmed() != testo)
            txtSql->setPlainText(testo.trimmed());
        txtSql->selectAll();
    };
    e.LostFocus = [this] {
        ModFormattazioneCampi::LostFocus_Colore(*txtSql);
    };
    pnlControlli = new QWidget(this);
    pnlControlli->setObjectName(u"pnlControlli"_s);
    pnlControlli->setFixedHeight(FunzioniComuni::Pixel(435));
    cmdEsegui = shell::pulsante(pnlControlli, "cmdEsegui", u"Esegui"_s, [this] { cmdEsegui_Click(); });
    cmdChiudi = shell::pulsante(pnlControlli, "cmdChiudi", u"Chiudi"_s, [this] { cmdChiudi_Click(); });
    cmdImporta = shell::pulsante(pnlControlli, "cmdImporta", u"Importa da file ascii"_s, [this] { cmdImporta_Click(); });
    // The statements and the import write: once per press.
    for (QPushButton *b : {cmdEsegui, cmdImporta})
        forms::ComandoUnaVolta(b);
    auto *h = new QHBoxLayout(pnlControlli);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(cmdEsegui);
    h->addWidget(cmdChiudi);
    h->addWidget(cmdImporta);
    h->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addWidget(txtSql);
    v->addWidget(pnlControlli);
    resize(520, 360);
}

void frmSql::Form_Load()
{
    FunzioniComuni::PosizionaForm(*this);
    FunzioniComuni::MessaggioStato(u"Pronto"_s);
    ModFormattazioneCampi::ImpostaControlliForm(*this);
}

void frmSql::Form_Activate()
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(u" "_s + Caption());
}

void frmSql::Form_Deactivate()
{
    if (forms::FinestraPrincipale *m = forms::finestraPrincipale())
        m->ScriviProgrammaAttivo(QString());
}

void frmSql::Form_Unload(bool &)
{
    // Closing clears the active program's name itself, without relying on a deactivation having
    // come first.
    Form_Deactivate();
    FunzioniComuni::MessaggioStato(u"Pronto"_s);
}

void frmSql::cmdEsegui_Click()
{
    const QString comando = txtSql->toPlainText();
    if (comando.isEmpty()) {
        forms::Beep();
        forms::MsgBox(u"Introdurre una stringa di comando SQL"_s);
        txtSql->setFocus();
        txtSql->selectAll();
        return;
    }
    if (forms::MsgBox(u"Prima di avviare comandi SQL è consigliata l'esecuzione delle copie degli archivi.\r"
                      u"Proseguo con l'esecuzione dei comandi?"_s,
                      forms::vbQuestion | forms::vbYesNo, Caption())
        != forms::vbYes)
        return;
    FunzioniComuni::CursoreAttesa();
    try {
        // The normal cursor is restored before each message box, on success and in both error
        // branches, so the user never answers under the wait cursor.
        const long record = ConsoleSql::Esegui(comando);
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Istruzioni SQL eseguite,i comandi hanno modificato n."_s + QString::number(record) + u" record."_s,
                      forms::vbExclamation, Caption());
    } catch (const dao::DaoError &e) {
        // The description of a refusal is already the sentence meant for the user, so it is shown
        // without a code.
        if (e.Number() == ConsoleSql::kVariazioneNegata) {
            FunzioniComuni::CursoreNormale();
            forms::Beep();
            forms::MsgBox(e.Description(), forms::vbExclamation, Caption());
            return;
        }
        FunzioniComuni::CursoreNormale();
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice:"_s + QString::number(e.Number()) + u'\r' + e.Description(),
                      forms::vbExclamation, Caption());
    }
}

void frmSql::cmdChiudi_Click() { Unload(); }

void frmSql::cmdImporta_Click()
{
    QFileDialog dlgSfoglia(this);
    dlgSfoglia.setObjectName(u"dlgSfoglia"_s);
    dlgSfoglia.setOption(QFileDialog::DontUseNativeDialog);
    dlgSfoglia.setFileMode(QFileDialog::ExistingFile);
    dlgSfoglia.setNameFilters({u"File ascii (*.txt)"_s, u"File sql (*.sql)"_s, u"Tutti Files (*.*)"_s});
    dlgSfoglia.selectNameFilter(u"File ascii (*.txt)"_s);
    if (dlgSfoglia.exec() != QDialog::Accepted || dlgSfoglia.selectedFiles().isEmpty())
        return;
    bool letto = false;
    const QStringList righe = FunzioniComuni::LeggiRighe(dlgSfoglia.selectedFiles().constFirst(), &letto);
    // The flag, not an empty list, marks a failed read; the text in the box then stays as it was.
    if (!letto)
        return;
    // The file's lines go after what is already typed, so several files can be loaded in turn and
    // run as one text.
    txtSql->setPlainText(ConsoleSql::Accoda(txtSql->toPlainText(), righe));
}
