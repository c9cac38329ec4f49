/*
 * Rows of Campo link a window's controls to a record's fields, and the code here moves values both
 * ways according to each row's TipoCampo. Constant rows become Campo rows through Campi,
 * CreaControllo builds their controls, and a TabellaCampi then finds those controls by name. Leggi
 * fills the window from a recordset and Scrivi stores it back, both through the remembered
 * controls and field places. Scrivi does not check what it stores, so VerificaObbligatori belongs
 * before it. The small helpers at the top hide the differences between widget classes, and ignore
 * a widget of a class they do not handle.
 */
#include "Campo.h"
#include "Avvisi.h"
#include "BoxNumerico.h"
#include "FunzioniComuniFormattazione.h"
#include "ModFormattazioneCampi.h"
#include "Testi.h"
#include "vb.h"
#include "dao.h"
#include "forms.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QRegularExpression>
#include <functional>
#include <optional>

namespace FunzioniComuni {

namespace {

// Gives nullptr for any other widget, which Scrivi relies on to store Null for a date row whose
// control is not a line edit.
QLineEdit *testo(QWidget *w) { return qobject_cast<QLineEdit *>(w); }

// The text of a text-like control, and writing it.
QString leggiTesto(const QWidget &w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(&w))
        return ModFormattazioneCampi::TestoCampo(*e);
    if (auto *b = qobject_cast<const BoxNumerico *>(&w))
        return b->Text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(&w))
        return m->toPlainText();
    // A fixed list yields no text here: its value is its index, which TestoControllo and Scrivi
    // take by other ways.
    if (auto *c = qobject_cast<const QComboBox *>(&w))
        return c->isEditable() ? c->currentText() : QString();
    return {};
}

// A box that shows the text already, and holds nothing the user typed, is
// left as it is (ScriviSeDiverso).
void scriviTesto(QWidget &w, const QString &t)
{
    if (auto *e = qobject_cast<QLineEdit *>(&w))
        ScriviSeDiverso(*e, t);
    else if (auto *b = qobject_cast<BoxNumerico *>(&w))
        b->setText(t);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(&w)) {
        // Writing a note box lays its whole document out again.
        if (m->document()->isModified() || m->toPlainText() != t)
            m->setPlainText(t);
    } else if (auto *c = qobject_cast<QComboBox *>(&w); c && c->isEditable())
        c->setEditText(t);
}

// An index outside the list falls back to the first item, and an empty list gets -1. With three
// items, 2 selects the third, while 7 or -1 selects the first.
void scegli(QWidget &w, int indice)
{
    if (auto *c = qobject_cast<QComboBox *>(&w))
        c->setCurrentIndex(indice >= 0 && indice < c->count() ? indice : (c->count() ? 0 : -1));
}

void spunta(QWidget &w, bool si)
{
    if (auto *b = qobject_cast<QCheckBox *>(&w))
        b->setChecked(si);
}

bool spuntato(const QWidget &w)
{
    auto *b = qobject_cast<const QCheckBox *>(&w);
    return b && b->isChecked();
}

// The -1 stands both for a list with nothing chosen and for a widget that is not a list. Scrivi
// raises it to 0 before storing.
int indice(const QWidget &w)
{
    auto *c = qobject_cast<const QComboBox *>(&w);
    return c ? c->currentIndex() : -1;
}

} // namespace

namespace {

// The text of a box with the input mask `maschera` and nothing typed in it
// (its separators alone), worked out once for each mask.
const QString &testoVuotoDellaMaschera(const QString &maschera)
{
    // Kept for the life of the program and without a lock; as the probe is a widget, this has to
    // run in the GUI thread.
    static QHash<QString, QString> vuoti;
    auto it = vuoti.constFind(maschera);
    if (it == vuoti.cend()) {
        QLineEdit prova;
        prova.setInputMask(maschera);
        // QLineEdit::text() leaves out the blanks of a mask but keeps its separators, so
        // "99/99/9999;_" gives "//" and not an empty text.
        it = vuoti.insert(maschera, prova.text());
    }
    return *it;
}

} // namespace

void ScriviSeDiverso(QLineEdit &casella, const QString &testo)
{
    // A box the user has modified is written even when the text is equal, because setText also
    // resets its modified flag.
    if (!casella.isModified() && casella.text() == testo)
        return;
    // A masked box emptied shows its separators: one that shows them alone is empty already.
    if (!casella.isModified() && testo.isEmpty()) {
        const QString maschera = casella.inputMask();
        if (!maschera.isEmpty() && casella.text() == testoVuotoDellaMaschera(maschera))
            return;
    }
    casella.setText(testo);
}

namespace {
// A missing text stays a null QString, while "" becomes an empty one that is not null. Predefiniti
// depends on the difference: it skips a null default but writes an empty one.
QString testoFisso(const char *s) { return s ? QString::fromUtf8(s) : QString(); }
} // namespace

// Row order is kept, and it matters later: it is the order of the checks in VerificaObbligatori
// and of the parts in Chiave.
QVector<Campo> Campi(std::span<const CampoFisso> righe)
{
    QVector<Campo> campi;
    campi.reserve(qsizetype(righe.size()));
    for (const CampoFisso &r : righe) {
        Campo c{.controllo = testoFisso(r.controllo), .campo = testoFisso(r.campo), .tipo = r.tipo,
                .lunghezza = r.lunghezza, .etichetta = testoFisso(r.etichetta),
                .suggerimento = testoFisso(r.suggerimento), .obbligatorio = testoFisso(r.obbligatorio),
                .chiave = r.chiave, .voci = {}, .predefinito = testoFisso(r.predefinito),
                .cornice = testoFisso(r.cornice), .crea = {}, .tooltip = testoFisso(r.tooltip), .accanto = r.accanto};
        // The items are copied into QStrings, so the resulting rows do not depend on the constant
        // array staying alive.
        for (const char *v : r.voci)
            c.voci << QString::fromUtf8(v);
        if (r.crea)
            c.crea = r.crea;
        campi << std::move(c);
    }
    return campi;
}

// The search covers the window's descendants at any depth. A row bearing the window's own name
// gets nullptr at once, even if some child has that name too.
QWidget *ControlloCampo(const QWidget &finestra, const Campo &c)
{
    if (finestra.objectName() == c.controllo)
        return nullptr;
    return finestra.findChild<QWidget *>(c.controllo);
}

// The row's own `crea` is tried first, and the usual control for the type is made if there is none
// or it returns nullptr. What `crea` returns only gets its name here: length, items, caption and
// alignment are left to that function. The object name set on either path is what the later
// lookups search for.
QWidget *CreaControllo(QWidget *genitore, const Campo &c)
{
    QWidget *w = c.crea ? c.crea(genitore) : nullptr;
    if (w) {
        w->setObjectName(c.controllo);
        return w;
    }
    switch (c.tipo) {
    case TipoCampo::Flag01:
    case TipoCampo::FlagAssoluto:
        w = new QCheckBox(c.etichetta, genitore);
        break;
    case TipoCampo::IndiceCombo: {
        auto *cb = new QComboBox(genitore);
        cb->addItems(c.voci);
        cb->setCurrentIndex(c.voci.isEmpty() ? -1 : 0);
        w = cb;
        break;
    }
    case TipoCampo::Memo: {
        auto *m = new QPlainTextEdit(genitore);
        forms::setMaxLength(*m, c.lunghezza);
        w = m;
        break;
    }
    case TipoCampo::Data: {
        auto *e = new QLineEdit(genitore);
        // The mask itself fixes the length, so `lunghezza` is not used for a date. A part-typed
        // date can still be in the box, which is why DataNonValida exists.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        w = e;
        break;
    }
    default: {
        auto *e = new QLineEdit(genitore);
        // Zero means no limit in the table, but setMaxLength(0) would let nothing be typed, so it
        // must not be passed on.
        if (c.lunghezza > 0)
            e->setMaxLength(c.lunghezza);
        if (c.tipo == TipoCampo::Numero || c.tipo == TipoCampo::NumeroFacoltativo)
            e->setAlignment(Qt::AlignRight);
        w = e;
        break;
    }
    }
    w->setObjectName(c.controllo);
    return w;
}

QString TestoControllo(const QWidget &controllo)
{
    // Check boxes and fixed lists are handled before leggiTesto, which would give an empty text
    // for them. A list with nothing chosen gives "-1".
    if (qobject_cast<const QCheckBox *>(&controllo))
        return spuntato(controllo) ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *c = qobject_cast<const QComboBox *>(&controllo); c && !c->isEditable())
        return QString::number(c->currentIndex());
    return leggiTesto(controllo);
}

bool ControlloVuoto(const QWidget &controllo)
{
    // Any digit makes a masked box filled, whatever its mask: "3//" is not empty, "//" is.
    if (auto *e = qobject_cast<const QLineEdit *>(&controllo); e && !e->inputMask().isEmpty())
        return !e->text().contains(QRegularExpression(QStringLiteral("[0-9]")));
    if (auto *c = qobject_cast<const QComboBox *>(&controllo); c && !c->isEditable())
        return c->currentIndex() < 0;
    // An unticked box is a value too, so a mandatory message on a check box row is never shown.
    if (qobject_cast<const QCheckBox *>(&controllo))
        return false;
    return leggiTesto(controllo).isEmpty();
}

void AllaModifica(QWidget &controllo, QObject *contesto, const std::function<void()> &azione)
{
    if (auto *e = qobject_cast<QLineEdit *>(&controllo))
        forms::AlCambioDelTesto(*e, contesto, azione);
    else if (auto *b = qobject_cast<BoxNumerico *>(&controllo))
        QObject::connect(b, &BoxNumerico::Change, contesto, azione);
    else if (auto *m = qobject_cast<QPlainTextEdit *>(&controllo))
        QObject::connect(m, &QPlainTextEdit::textChanged, contesto, azione);
    else if (auto *c = qobject_cast<QComboBox *>(&controllo)) {
        // An editable list is connected to both signals, so picking an item can run `azione`
        // twice. The action has to bear being repeated.
        QObject::connect(c, &QComboBox::currentIndexChanged, contesto, azione);
        if (c->isEditable())
            QObject::connect(c, &QComboBox::editTextChanged, contesto, azione);
    } else if (auto *a = qobject_cast<QAbstractButton *>(&controllo))
        QObject::connect(a, &QAbstractButton::toggled, contesto, azione);
}

void AllaModificaDellUtente(QWidget &controllo, QObject *contesto, const std::function<void()> &azione)
{
    // Who made the change is asked each time the signal arrives, not when connecting. The copy of
    // `azione` is held by the lambda, so the caller's may go away.
    AllaModifica(controllo, contesto, [w = &controllo, azione] {
        if (forms::ModificaDellUtente(w))
            azione();
    });
}

// ---------------------------------------------------------------- the table

TabellaCampi::TabellaCampi(QWidget *finestra, QVector<Campo> campi) : finestra_(finestra), campi_(std::move(campi)) {}

// Finds the row's number from the address of `c`, so that a row of this very table uses the by-row
// cache. A reference to campi_[2] gives row 2; a copy of that row lies outside the array, gives -1
// and is searched by name.
QWidget *TabellaCampi::Controllo(const Campo &c) const
{
    const Campo *primo = campi_.constData();
    // std::less orders any two pointers, while a plain < between addresses of different arrays has
    // no guaranteed result.
    const std::less<const Campo *> prima;
    const bool nellaTabella = !prima(&c, primo) && prima(&c, primo + campi_.size());
    const qsizetype riga = nellaTabella ? &c - primo : -1;
    if (nellaTabella && riga < perRiga_.size())
        if (QWidget *w = perRiga_[riga].data())
            return w;
    if (!finestra_ || finestra_->objectName() == c.controllo)
        return nullptr;
    QWidget *w = Controllo(c.controllo);
    if (w && nellaTabella) {
        // The cache gets its full size at the first control found; until then it is empty, hence
        // the size test before each use.
        perRiga_.resize(campi_.size());
        perRiga_[riga] = w;
    }
    return w;
}

QWidget *TabellaCampi::Controllo(const QString &nome) const
{
    if (!finestra_)
        return nullptr;
    if (QWidget *w = trovati_.value(nome))
        return w;
    QWidget *w = finestra_->findChild<QWidget *>(nome);
    // A failed search is not remembered, so a control created later under this name is still
    // found.
    if (w)
        trovati_.insert(nome, w);
    return w;
}

// The pointers lead into the table's own rows: they must not outlive the table or its
// reassignment. Passed to Controllo, they hit the by-row cache.
QVector<const Campo *> TabellaCampi::Chiave() const
{
    QVector<const Campo *> r;
    for (const Campo &c : campi_)
        if (c.chiave)
            r << &c;
    return r;
}

// Spares the address arithmetic when the row number is known. `riga` must be a valid index of
// campi_.
QWidget *TabellaCampi::controlloRiga(qsizetype riga) const
{
    if (riga < perRiga_.size())
        if (QWidget *w = perRiga_[riga].data())
            return w;
    return Controllo(campi_[riga]);
}

// Has to run before posto, which indexes posti_ without checking its size. The reset puts each
// `colonna` back to -1, meaning not yet found. The recordset is held by a weak pointer, so the
// table does not keep it alive.
void TabellaCampi::riconosci(const dao::Recordset &rs) const
{
    if (!rs.Is(recordset_) || posti_.size() != campi_.size()) {
        recordset_ = rs.impl();
        posti_.fill(Posto{}, campi_.size());
    }
}

const TabellaCampi::Posto &TabellaCampi::posto(const dao::Recordset &rs, qsizetype riga) const
{
    Posto &p = posti_[riga];
    const QString &campo = campi_[riga].campo;
    if (p.colonna >= 0) {
        // The name read there the last time (the very text, shared), or the one sought.
        const QString nome = rs.FieldName(p.colonna);
        // Comparing addresses first avoids comparing letters in the usual case. It is reliable
        // because p.nome shares the text and keeps its buffer from being freed and reused for
        // another name.
        if ((nome.constData() == p.nome.constData() && nome.size() == p.nome.size()) || nome.compare(campo, Qt::CaseInsensitive) == 0)
            return p;
    }
    // If this raises, nothing in `p` has been changed yet, so a later call searches again.
    const dao::Field f = rs.Fields(campo);
    p.colonna = f.OrdinalPosition();
    p.tipo = f.Type();
    p.nome = rs.FieldName(p.colonna);
    return p;
}

void TabellaCampi::Leggi(const dao::Recordset &rs, bool chiavi, QHash<QString, QString> *rinviati) const
{
    riconosci(rs);
    for (qsizetype riga = 0; riga < campi_.size(); ++riga) {
        const Campo &c = campi_[riga];
        QWidget *w = controlloRiga(riga);
        // Rows are skipped before their field is sought, so a field the record lacks raises only
        // when the row has a control to show it.
        if (!w || c.campo.isEmpty() || (c.chiave && !chiavi))
            continue;
        const Posto &p = posto(rs, riga);
        // A lambda, so that the text path below does not fetch the value as a Variant.
        const auto valore = [&] { return rs.Fields(p.colonna).Value(); };
        switch (c.tipo) {
        case TipoCampo::Flag01:
        case TipoCampo::FlagAssoluto:
            // Any number but 0 ticks the box, so both 1 and -1 do; Null counts as 0.
            spunta(*w, ValoreCampo(valore(), 0).toDouble() != 0);
            break;
        case TipoCampo::IndiceCombo:
            scegli(*w, ValoreCampo(valore(), 0).toInt());
            break;
        case TipoCampo::Data: {
            const vb::Variant v = valore();
            scriviTesto(*w, v.isNull() ? QString() : FormattaCampo(v, p.tipo).toString());
            break;
        }
        default: {
            // A text field shows its text as it is (FormattaCampo leaves
            // texts alone), read without making the field.
            const bool testuale = p.tipo == dao::dbText || p.tipo == dao::dbMemo;
            QString t = testuale ? dao::CurrentRecord(rs).Text(p.colonna) : FormattaCampo(valore(), p.tipo).toString();
            // The caller puts in the names to defer beforehand, as no key is added here. Dates,
            // lists and check boxes are shown at once even if named.
            if (rinviati && rinviati->contains(c.controllo))
                (*rinviati)[c.controllo] = std::move(t);
            else
                scriviTesto(*w, t);
            break;
        }
        }
    }
}

namespace {

// The text a text row writes from its control; none for the other rows.
std::optional<QString> testoDaScrivere(TipoCampo tipo, const QWidget &w)
{
    // No value means the row is not a text row, which differs from an empty text: that one is
    // stored. For a box holding " ab ", Testo gives " ab ", TestoRifilato "ab" and Maiuscolo "AB".
    switch (tipo) {
    case TipoCampo::Testo:
    case TipoCampo::Memo:
        return leggiTesto(w);
    case TipoCampo::TestoRifilato:
        return leggiTesto(w).trimmed();
    case TipoCampo::Maiuscolo:
        return leggiTesto(w).trimmed().toUpper();
    default:
        return std::nullopt;
    }
}

} // namespace

void TabellaCampi::Scrivi(dao::Recordset &rs) const
{
    riconosci(rs);
    // Tells an existing record being edited from a new one, whose key has to be written in any
    // case.
    const bool suFile = rs.EditMode() == dao::dbEditInProgress;
    for (qsizetype riga = 0; riga < campi_.size(); ++riga) {
        const Campo &c = campi_[riga];
        QWidget *w = controlloRiga(riga);
        if (!w || c.campo.isEmpty())
            continue;
        dao::Field f = rs.Fields(posto(rs, riga).colonna);
        if (const std::optional<QString> t = testoDaScrivere(c.tipo, *w)) {
            // A key the record on file keeps to the letter is the one it was
            // found by: written again it would only move in the key's index.
            if (c.chiave && suFile) {
                const vb::Variant v = f.Value();
                // The comparison is exact, case included, and made after trimming and
                // upper-casing: a stored "ab" shown in a Maiuscolo row is rewritten as "AB". A
                // stored Null is not a string and is written too.
                if (v.isString() && v.toString() == *t)
                    continue;
            }
            f = *t;
            continue;
        }
        switch (c.tipo) {
        case TipoCampo::Numero:
            ScriviNumero(f, leggiTesto(*w));
            break;
        case TipoCampo::NumeroFacoltativo: {
            const QString t = leggiTesto(*w).trimmed();
            // Blanks alone count as empty and give Null, whereas a Numero row hands its text to
            // ScriviNumero even when empty.
            if (t.isEmpty())
                f = vb::Variant::null();
            else
                ScriviNumero(f, t);
            break;
        }
        case TipoCampo::Flag01:
            f = spuntato(*w) ? 1 : 0;
            break;
        case TipoCampo::FlagAssoluto:
            // Assigned as a bool, unlike the whole number 1 or 0 of Flag01.
            f = spuntato(*w);
            break;
        case TipoCampo::IndiceCombo:
            // A list with nothing chosen is stored as 0, its first item, matching how Leggi shows
            // a Null.
            f = qMax(0, indice(*w));
            break;
        case TipoCampo::Data: {
            const vb::Variant data = testo(w) ? DataDaMaschera(*testo(w)) : vb::Variant::null();
            // Null passes through unconverted, so emptying the date box clears the field.
            f = data.isNull() ? data : vb::Variant(ModFormattazioneCampi::DataDaTesto(data.toString(), 3));
            break;
        }
        default:
            break;
        }
    }
}

// Rows without a stored field are included, so fixed texts come back. This happens for text rows
// alone: lists go to the first item and check boxes are unticked whatever their default.
void TabellaCampi::Azzera(bool chiavi) const
{
    for (qsizetype riga = 0; riga < campi_.size(); ++riga) {
        const Campo &c = campi_[riga];
        QWidget *w = controlloRiga(riga);
        if (!w || (c.chiave && !chiavi))
            continue;
        switch (c.tipo) {
        case TipoCampo::Flag01:
        case TipoCampo::FlagAssoluto:
            spunta(*w, false);
            break;
        case TipoCampo::IndiceCombo:
            scegli(*w, 0);
            break;
        default:
            scriviTesto(*w, c.campo.isEmpty() ? c.predefinito : QString());
            break;
        }
    }
}

// Key rows and rows without a stored field are included. Rows with no default are left as they
// are, so for a new record Azzera has to come first.
void TabellaCampi::Predefiniti() const
{
    for (const Campo &c : campi_) {
        QWidget *w = Controllo(c);
        if (!w || c.predefinito.isNull())
            continue;
        switch (c.tipo) {
        case TipoCampo::Flag01:
        case TipoCampo::FlagAssoluto:
            // Ticked for exactly "1"; any other default, such as "-1" or "true", unticks the box.
            spunta(*w, c.predefinito == QLatin1String("1"));
            break;
        case TipoCampo::IndiceCombo:
            // With three items "2" selects the third; a text that is no number converts to 0 and
            // selects the first, as does an index past the end.
            scegli(*w, c.predefinito.toInt());
            break;
        default:
            scriviTesto(*w, c.predefinito);
            break;
        }
    }
}

bool DataNonValida(const QWidget &controllo)
{
    const auto *e = qobject_cast<const QLineEdit *>(&controllo);
    if (!e)
        return false;
    const vb::Variant testo = DataDaMaschera(*e);
    // Null means an empty box and is settled before the conversion, so an empty date is never
    // reported as wrong.
    return !testo.isNull() && !vb::CDate(testo.toString()).isValid();
}

bool TabellaCampi::VerificaObbligatori(const QString &titolo) const
{
    for (const Campo &c : campi_) {
        QWidget *w = Controllo(c);
        if (!w)
            continue;
        // A date that is no date (part of one typed) is refused as an empty
        // mandatory one is, with the field's message, or as no date.
        const bool dataErrata = c.tipo == TipoCampo::Data && DataNonValida(*w);
        // The row's own message wins, even for a wrong date. Without one, a wrong date gets the
        // general message and an empty control is accepted.
        QString messaggio;
        if (!c.obbligatorio.isEmpty() && (dataErrata || ControlloVuoto(*w)))
            messaggio = c.obbligatorio;
        else if (dataErrata)
            messaggio = QString::fromLatin1(Testi::kDataNonValida);
        else
            continue;
        // The check stops at the first failing row, so the user sees one message at a time, in
        // table order.
        Avviso(messaggio, forms::vbExclamation, titolo);
        if (w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Connects the controls that exist at the time of the call, so it must come after they are
// created. Key rows and rows without a stored field are left out, and changing them does not run
// `azione`.
void TabellaCampi::AllaModifica(QObject *contesto, const std::function<void()> &azione) const
{
    for (const Campo &c : campi_)
        if (QWidget *w = Controllo(c); w && !c.campo.isEmpty() && !c.chiave)
            AllaModificaDellUtente(*w, contesto, azione);
}

} // namespace FunzioniComuni
