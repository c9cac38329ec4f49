#include "frmNote.h"
#include "Contesto.h"
#include "DocumentoVendita.h"
#include "FunzioniComuniFormattazione.h"
#include "FunzioniComuniInterfaccia.h"
#include "Shell.h"
#include "VariabiliGlobali.h"
#include "dao.h"
#include "modRete.h"
#include "prompter.h"
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace NoteControparte {

namespace {

// The counterparty's record, sought by its trimmed code; the recordset stays
// open while `lavoro` runs and is closed after it, read locks released.
template <class F> bool suRecord(const QString &tabella, const QString &codice, F lavoro)
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(tabella, dao::dbOpenTable);
    rs.Index(u"PrimaryKey"_s);
    rs.Seek(u"="_s, {codice.trimmed()});
    const bool trovato = !rs.NoMatch() && lavoro(rs);
    rs.Close();
    modRete::RilasciaBlocchiDB();
    return trovato;
}

} // namespace

bool Leggi(const QString &tabella, const QString &codice, long hwnd, QString &note, int &lunghezza, bool ancheVuote)
{
    return suRecord(tabella, codice, [&](dao::Recordset &rs) {
        if (!ancheVuote && rs(u"Note"_s).Value().toString().trimmed().isEmpty())
            return false;
        // Stamped before the note is taken: what the window shows is never older than its stamp.
        modRete::MarcaRecord(rs, hwnd);
        note = rs(u"Note"_s).Value().toString();
        lunghezza = rs(u"Note"_s).Type() == dao::dbText ? rs(u"Note"_s).Size() : 0;
        return true;
    });
}

bool Salva(const QString &tabella, const QString &codice, const QString &note, long hwnd)
{
    // The record's stamp as it stands once the write has the file.
    modRete::ScritturaMarcata marca(hwnd);
    bool trovato = false;
    const bool scritto = marca.Esegui([&] {
        trovato = suRecord(tabella, codice, [&](dao::Recordset &rs) {
            if (marca.Libera(rs))
                modRete::ScriviMarcato(rs, false, hwnd, [&](dao::Recordset &w) { w(u"Note"_s) = note; });
            return true;
        });
    });
    return scritto && trovato;
}

QStringList RigheDescrittive(const QString &selezione)
{
    const QString testo = FunzioniComuni::SpezzaTesto(selezione.trimmed(), 30);
    QStringList righe;
    for (qsizetype i = 0; i < testo.size(); i += 30)
        righe << testo.mid(i, 30);
    return righe;
}

} // namespace NoteControparte

frmNote::frmNote() : Form(u"frmNote"_s)
{
    setCaption(u"Note controparte"_s);
    txtNote = new QPlainTextEdit(this);
    txtNote->setObjectName(u"txtNote"_s);
    pnlControlli = new QWidget(this);
    pnlControlli->setObjectName(u"pnlControlli"_s);
    cmdSalva = shell::pulsante(pnlControlli, "cmdSalva", u"Salva"_s, [this] { cmdSalva_Click(); });
    cmdIncollaSuDoc = shell::pulsante(pnlControlli, "cmdIncollaSuDoc", u"Incolla su documento"_s, [this] { cmdIncollaSuDoc_Click(); });
    auto *pulsanti = new QHBoxLayout(pnlControlli);
    pulsanti->setContentsMargins(0, 0, 0, 0);
    pulsanti->addWidget(cmdSalva);
    pulsanti->addWidget(cmdIncollaSuDoc);
    pulsanti->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addWidget(txtNote);
    v->addWidget(pnlControlli);
    resize(360, 300);
}

void frmNote::Form_Load()
{
    // Above the main window, 1400 twips from the top and 300 from the right edge.
    if (auto *m = dynamic_cast<QWidget *>(forms::finestraPrincipale()))
        setParent(m, Qt::Tool);
    if (QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->geometry().right() - 300 / 15 - frameGeometry().width(), s->geometry().top() + 1400 / 15);
}

void frmNote::CaricaNote(bool ancheSenzaNote)
{
    QString note;
    int lunghezza = 0;
    Load();
    if (!NoteControparte::Leggi(NomeArchivio, Controparte, hWnd(), note, lunghezza, ancheSenzaNote)) {
        Unload();
        return;
    }
    forms::setMaxLength(*txtNote, lunghezza);
    txtNote->setPlainText(note);
    show();
}

void frmNote::SalvaNote() { NoteControparte::Salva(NomeArchivio, Controparte, txtNote->toPlainText(), hWnd()); }

void frmNote::cmdSalva_Click()
{
    try {
        SalvaNote();
    } catch (const dao::DaoError &e) {
        forms::Beep();
        forms::MsgBox(u"Errore non gestito. Codice: "_s + QString::number(e.Number()), forms::vbExclamation, Caption());
    }
}

void frmNote::cmdIncollaSuDoc_Click()
{
    // A selection across lines reads with paragraph separators: as the lines of a text box.
    const QString selezione = txtNote->textCursor()
                                  .selectedText()
                                  .replace(QChar::ParagraphSeparator, u"\r\n"_s)
                                  .replace(QChar::LineSeparator, u"\r\n"_s);
    if (selezione.isEmpty()) {
        forms::Beep();
        forms::MsgBox(u"Selezionare il testo da incollare a corpo del documento."_s, forms::vbExclamation, Caption());
        return;
    }
    // The document whose counterparty's notes these are.
    forms::Form *documento = VariabiliGlobali::FormChiamanteNote;
    auto *destino = documento && forms::Forms().contains(documento) ? dynamic_cast<DocumentiVendita::DestinoNote *>(documento)
                                                                     : nullptr;
    if (!destino) {
        forms::Beep();
        return;
    }
    destino->IncollaNote(NoteControparte::RigheDescrittive(selezione));
}

bool frmNote::FreeUnload() const { return forms::TrovaForm(u"frmDocumentiVendita"_s) != nullptr; }

void frmNote::Form_QueryUnload(bool &cancel)
{
    // Kept loaded and hidden for the next document, unless a sales-document
    // window is closing it.
    if (!FreeUnload()) {
        cancel = true;
        hide();
    }
}
