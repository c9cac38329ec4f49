// Every command that writes in one press (a run, a load, an emission, a
// transfer, a closing), driven on the demonstration company as the clerk
// drives it, pressed once and pressed twice in quick succession: the second
// press (its key again, or a second click) reaches the window while the first
// one's question or completion message is shown, as a message box's loop
// delivers it. Pressed twice, each command leaves the company's tables, the
// files it writes, the prints and the messages exactly as one press leaves
// them, and one press changes something (the case does run the command).
#include "BoxNumerico.h"
#include "FinestreDemo.h"
#include "frmCaricoProduzione.h"
#include "support/PrompterConAzione.h"
#include "support/StampanteRegistrata.h"
#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QListWidget>

namespace comandi_una_volta {

using namespace Qt::Literals::StringLiterals;

enum class Pressione { Una, DueTasti, DueClic };

// The tables of the company, every column but the record stamps (the handle
// of the window that wrote, a number of the run), as one fingerprint per
// table; the files of the program folder that are no database; the pages
// printed; the messages shown.
QStringList impronta(const QString &cartella, const StampanteRegistrata &stampante, const forms::ScriptedPrompter &p)
{
    QStringList r;
    dao::Database db = FunzioniComuni::Contesto().DbAzienda;
    dao::TableDefs tabelle = db.TableDefs();
    tabelle.Refresh();
    for (int i = 0; i < tabelle.Count(); ++i) {
        const dao::TableDef t = tabelle[i];
        if (t.Attributes() & 0x80000002 || t.Name().startsWith(u"MSys"_s))
            continue;
        QStringList righe;
        dao::Recordset rs = db.OpenRecordset(u"SELECT * FROM ["_s + t.Name() + u"]"_s, dao::dbOpenSnapshot);
        const dao::Fields campi = rs.Fields();
        for (; !rs.Eof(); rs.MoveNext()) {
            QString riga;
            for (int c = 0; c < campi.Count(); ++c) {
                const QString nome = rs.FieldName(c);
                if (nome.compare(u"hwnd"_s, Qt::CaseInsensitive) == 0 || nome.compare(u"ClientName"_s, Qt::CaseInsensitive) == 0)
                    continue;
                riga += rs(nome).Value().toString() + u'\u0001';
            }
            righe << riga;
        }
        rs.Close();
        righe.sort();
        r << t.Name() + u": "_s + QString::number(righe.size()) + u" "_s
                 + QString::fromLatin1(QCryptographicHash::hash(righe.join(u'\n').toUtf8(), QCryptographicHash::Md5).toHex());
    }
    QDirIterator it(cartella, QDir::Files, QDirIterator::Subdirectories);
    QStringList file;
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(u".mdb"_s, Qt::CaseInsensitive) || f.endsWith(u".ldb"_s, Qt::CaseInsensitive)
            || f.endsWith(u".laccdb"_s, Qt::CaseInsensitive))
            continue;
        QFile x(f);
        x.open(QIODevice::ReadOnly);
        file << QDir(cartella).relativeFilePath(f) + u" "_s
                    + QString::fromLatin1(QCryptographicHash::hash(x.readAll(), QCryptographicHash::Md5).toHex());
    }
    file.sort();
    r << file;
    for (const printer::Document &d : stampante.stampe)
        r << u"stampa di "_s + QString::number(d.pageCount()) + u" pagine"_s;
    for (const forms::ScriptedPrompter::Shown &s : p.shown)
        r << u"messaggio: "_s + s.title + u" | "_s + s.prompt;
    return r;
}

class Banco : public FinestreDemo {
public:
    explicit Banco(Pressione modo) : modo_(modo) {}
    void TestBody() override {}

    // Presses `pulsante` as the case asks: with `tasto` (its access key, or
    // Enter) sent to the control with the focus, or with a click; twice, the
    // second while the first press's next message is shown.
    void premi(QAbstractButton *pulsante, QKeyCombination tasto)
    {
        QPointer<QAbstractButton> b = pulsante;
        const auto conTasto = [b, tasto] {
            QWidget *fuoco = QApplication::focusWidget();
            QTest::keyClick(fuoco ? fuoco : b.data(), tasto.key(), tasto.keyboardModifiers());
        };
        const auto conClic = [b] {
            if (b)
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        };
        switch (modo_) {
        case Pressione::Una:
            conTasto();
            break;
        case Pressione::DueTasti:
            domande.allaProssimaDomanda = conTasto;
            conTasto();
            break;
        case Pressione::DueClic:
            domande.allaProssimaDomanda = conClic;
            conClic();
            break;
        }
        QApplication::processEvents();
    }

    // The window a menu item opens.
    template <class F> F *daMenu(const QString &voce)
    {
        principale->Voce(voce)->trigger();
        QApplication::processEvents();
        return dynamic_cast<F *>(QApplication::focusWidget() ? forms::finestraDi(QApplication::focusWidget()) : nullptr);
    }

    QStringList impronta() const { return comandi_una_volta::impronta(company.dir.path(), stampante, domande); }

    PrompterConAzione domande;
    StampanteRegistrata stampante;

private:
    Pressione modo_;
};

struct Comando {
    const char *nome;
    std::function<void(Banco &)> esegui;   // opens the window, fills it and presses the command (Banco::premi)
};

// ---------------------------------------------------------------- the commands

void caricoProduzione(Banco &b)
{
    auto *f = b.daMenu<bom::frmCaricoProduzione>(u"mnuCaricoProduzione"_s);
    ASSERT_TRUE(f);
    digita(f->txtCodiceArticolo, u"QE-MONO-01"_s);
    tab();
    f->txtQuantità->setText(u"1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(f->lstRighi->count(), 1);
    b.premi(f->cmdOk, Qt::AltModifier | Qt::Key_O);
}

const Comando kComandiUnaVolta[] = {
    {"Carico da produzione", caricoProduzione},
};

class ComandiUnaVolta : public testing::TestWithParam<Comando> {};

// What one fingerprint holds and the other does not, each marked with its side.
QStringList differenze(const QStringList &attesa, const QStringList &vista)
{
    QStringList r;
    for (const QString &x : attesa)
        if (!vista.contains(x))
            r << u"- "_s + x;
    for (const QString &x : vista)
        if (!attesa.contains(x))
            r << u"+ "_s + x;
    return r;
}

void PrintTo(const Comando &c, std::ostream *os) { *os << c.nome; }

QStringList esegui(const Comando &c, Pressione modo, QStringList *prima = nullptr)
{
    Banco b(modo);
    if (prima)
        *prima = b.impronta();
    c.esegui(b);
    return b.impronta();
}

} // namespace comandi_una_volta

using comandi_una_volta::ComandiUnaVolta;
using comandi_una_volta::Comando;
using comandi_una_volta::Pressione;
using comandi_una_volta::differenze;

TEST_P(ComandiUnaVolta, PressedTwiceRunsOnce)
{
    const Comando &c = GetParam();
    QStringList iniziale;
    const QStringList una = comandi_una_volta::esegui(c, Pressione::Una, &iniziale);
    ASSERT_NE(una, iniziale) << "one press changes something";
    EXPECT_EQ(differenze(una, comandi_una_volta::esegui(c, Pressione::DueTasti)), QStringList()) << "its key pressed twice";
    EXPECT_EQ(differenze(una, comandi_una_volta::esegui(c, Pressione::DueClic)), QStringList()) << "clicked twice";
}

INSTANTIATE_TEST_SUITE_P(Comandi, ComandiUnaVolta, testing::ValuesIn(comandi_una_volta::kComandiUnaVolta),
                         [](const testing::TestParamInfo<Comando> &i) {
                             QString n = QString::fromUtf8(i.param.nome);
                             n.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return n.toStdString();
                         });
