// The evasion of a commitment or a supplier order followed through the life
// of what delivers it, driven as the user drives the windows: a transport
// document made with "D.d.T. da impegno", an unload made with "Scarico da
// impegno", a load made with "Carico da ordine"; each saved, changed (a
// quantity, a row removed, a row added), saved again and deleted, with the
// commitment or the order changed or deleted in between. After every step the
// evaded quantities, the committed or ordered stock and the stock on hand are
// what a fold of the rows still there gives, and each document's evasion rows
// what that fold gave at its last save.
#include "AzzeraArchivi.h"
#include "Generazione.h"
#include "Magazzino.h"
#include "Movimenti.h"
#include "VariazioneLotti.h"
#include "RigaDocumento.h"
#include "RigaMovimento.h"
#include "Testi.h"
#include "fixture.h"
#include "support/FinestraDaMenu.h"
#include "frmMovimentiMagazzino.h"
#include "frmVarLotti.h"
#include "FunzioniComuniEvasione.h"
#include "LetturaRecord.h"
#include "support/Messaggi.h"
#include "support/RigheDocumento.h"
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <utility>

using documents::Colonna;
using documents::RigaDocumento;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kArticoli = {u"VT0435TC"_s, u"VT0550TC"_s};

// What is still there: the rows of the commitment or order (by identity) and
// the lines that deliver it, in the order their documents were last saved.
struct Modello {
    struct Riga {
        QString articolo;
        double quantita = 0;
        bool presente = true;
    };
    struct Linea {
        QString articolo;
        double quantita = 0;
        int identita = -1;   // the origin row; -1 for a line typed by hand
    };
    bool ordine = false;                              // a supplier order, else a commitment
    QVector<Riga> righe;
    QVector<std::pair<QString, QVector<Linea>>> documenti;   // delivering documents, by name
    // The evasion rows each document's last save wrote: they stay until it is
    // saved again or deleted, its order or commitment changed meanwhile or not.
    QMap<QString, QStringList> evasioni;

    QVector<Linea> &linee(const QString &documento)
    {
        for (auto &[nome, l] : documenti)
            if (nome == documento)
                return l;
        documenti.append({documento, {}});
        return documenti.last().second;
    }
    // A save moves the document after the others: its evasion is made again last.
    void salvato(const QString &documento)
    {
        for (int i = 0; i < documenti.size(); ++i)
            if (documenti[i].first == documento) {
                documenti.append(documenti.takeAt(i));
                return;
            }
    }
    void cancellato(const QString &documento)
    {
        evasioni.remove(documento);
        documenti.erase(std::remove_if(documenti.begin(), documenti.end(), [&](const auto &d) { return d.first == documento; }),
                        documenti.end());
    }
};

// The fold: each line releases what its origin row (still there, of its
// article) has open; the evaded quantity is what was released; the
// committed or ordered stock what stays open; the stock on hand moves by
// every line.
struct Atteso {
    QMap<int, double> evasa;                    // by identity
    QMap<QString, double> aperto, giacenza;     // by article, from where they started
    QMap<QString, QStringList> evasioni;        // by document: "article quantity" of each evasion row it makes
};

Atteso piega(const Modello &m)
{
    Atteso a;
    QVector<double> evasa(m.righe.size(), 0);
    for (const auto &[documento, linee] : m.documenti)
        for (const Modello::Linea &l : linee) {
            a.giacenza[l.articolo] += m.ordine ? l.quantita : -l.quantita;
            if (l.identita < 0 || !m.righe[l.identita].presente || m.righe[l.identita].articolo != l.articolo)
                continue;
            const double rilasciata = std::min(l.quantita, std::max(0.0, m.righe[l.identita].quantita - evasa[l.identita]));
            evasa[l.identita] += rilasciata;
            a.evasioni[documento] << l.articolo + u' ' + QString::number(rilasciata);
        }
    for (int i = 0; i < m.righe.size(); ++i)
        if (m.righe[i].presente) {
            a.evasa[i] = evasa[i];
            a.aperto[m.righe[i].articolo] += m.righe[i].quantita - evasa[i];
        }
    return a;
}

double valore(const QString &sql, const QVector<vb::Variant> &parametri = {})
{
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(sql, dao::dbOpenSnapshot, 0, parametri);
    const double v = rs.Eof() || rs.Fields(0).Value().isNull() ? 0 : rs.Fields(0).Value().toDouble();
    rs.Close();
    return v;
}

// The quantities of the stock record that evasions move, as "Contabile
// Articoli" holds them and as the stored rows give them (each row's quantity
// over its multiplier, with its causal's sign, reversed by "Flag Storno").
constexpr const char16_t *kFigure[][2] = {
    {u"Quantità Impegnato", u"Qta Impegnato"}, {u"Quantità Ordinato", u"Qta  Ordinato"},
    {u"Quantità Carichi", u"Qta Carichi"},     {u"Quantità altri Carichi", u"Qta altri Carichi"},
    {u"Quantità Scarichi", u"Qta Scarichi"},   {u"Quantità altri Scarichi", u"Qta altri Scarichi"},
};
using Figure = std::array<double, std::size(kFigure)>;

QMap<QString, Figure> figureContabili(const QStringList &articoli)
{
    QMap<QString, Figure> f;
    for (const QString &a : articoli)
        for (size_t k = 0; k < std::size(kFigure); ++k)
            f[a][k] = valore(u"SELECT ["_s + QString::fromUtf16(kFigure[k][0]) + u"] FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s,
                             {a});
    return f;
}

QMap<QString, Figure> figureDaiMovimenti(const QStringList &articoli)
{
    QMap<QString, Figure> f;
    for (const QString &a : articoli) {
        f[a] = {};
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT [Causale Magazzino], [Quantità], Moltiplicatore, [Flag Storno] FROM [Movimenti Magazzino] "
            "WHERE [Codice Articolo] = ?"_s,
            dao::dbOpenSnapshot, 0, {a});
        QHash<QString, std::array<QString, std::size(kFigure)>> operazioni;   // by causal
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codice = rs(u"Causale Magazzino"_s).Value().toString().trimmed();
            auto op = operazioni.find(codice);
            if (op == operazioni.end()) {
                FunzioniComuni::RecordLetto causale(u"Causali di Magazzino"_s, {codice});
                std::array<QString, std::size(kFigure)> o;
                for (size_t k = 0; causale.trovato() && k < std::size(kFigure); ++k)
                    o[k] = causale.valore(QString::fromUtf16(kFigure[k][1]), QString()).toString();
                op = operazioni.insert(codice, o);
            }
            const double m = rs(u"Moltiplicatore"_s).Value().toDouble();
            double q = rs(u"Quantità"_s).Value().toDouble() / (m == 0 ? 1 : m);
            if (rs(u"Flag Storno"_s).Value().toBool())
                q = -q;
            for (size_t k = 0; k < std::size(kFigure); ++k)
                f[a][k] += (*op)[k] == u"+"_s ? q : (*op)[k] == u"-"_s ? -q : 0;
        }
        rs.Close();
    }
    return f;
}

// The movements that hold rows under an evasion causal.
QSet<long> movimentiDiEvasione()
{
    QStringList causali;
    {
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(u"SELECT [Causale evasione] FROM [Causali Evasione]"_s,
                                                                               dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            causali << rs.Fields(0).Value().toString().trimmed();
        rs.Close();
    }
    QSet<long> movimenti;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Numero Movimento], [Causale Magazzino] FROM [Movimenti Magazzino]"_s, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        if (causali.contains(rs.Fields(1).Value().toString().trimmed()))
            movimenti.insert(long(rs.Fields(0).Value().toLongLong()));
    rs.Close();
    return movimenti;
}

// What every step keeps to, whatever the documents: the stock records move
// as the stored rows say, no row under an evasion causal outside the
// evasions of documents still there, nothing told but the questions.
class Invarianti {
public:
    explicit Invarianti(const QStringList &articoli)
        : articoli_(articoli), contabili_(figureContabili(articoli)), movimenti_(figureDaiMovimenti(articoli)),
          evasioni_(movimentiDiEvasione())
    {
    }
    void verifica(const QSet<long> &evasioniVive) const
    {
        giacenzeComeRighe();
        QSet<long> fuori = movimentiDiEvasione() - evasioni_ - evasioniVive;
        EXPECT_TRUE(fuori.isEmpty()) << "evasion rows of no document still there, movement " << *fuori.begin();
    }
    void giacenzeComeRighe() const
    {
        const QMap<QString, Figure> c = figureContabili(articoli_), m = figureDaiMovimenti(articoli_);
        for (const QString &a : articoli_)
            for (size_t k = 0; k < std::size(kFigure); ++k)
                EXPECT_NEAR(c[a][k] - contabili_[a][k], m[a][k] - movimenti_[a][k], 1e-6)
                    << a.toStdString() << ' ' << QString::fromUtf16(kFigure[k][0]).toStdString() << ": the stock against its rows";
    }
    // Nothing told but questions (the icon bits, 0x70, those of a question:
    // an exclamation holds the question's bit) and the end of a commitment
    // run, which tells that it is done.
    static void soloDomande(const forms::ScriptedPrompter &prompter)
    {
        for (const auto &m : prompter.shown) {
            const bool fineGenerazione = m.prompt == u"Elaborazione completata."_s && m.style == forms::vbExclamation
                                         && (m.title == u"Generazione D.d.T. da impegni."_s
                                             || m.title == u"Generazione Fatture da impegni."_s);
            if (!fineGenerazione) {
                EXPECT_EQ(m.style & 0x70, forms::vbQuestion) << m.prompt.toStdString();
            }
        }
    }

private:
    QStringList articoli_;
    QMap<QString, Figure> contabili_, movimenti_;
    QSet<long> evasioni_;
};

class Evasione : public DocumentiTest {
public:
    Evasione()
    {
        warehouse::Inizializza();
        // The commitment dialog answers for the user; the plan is the one it would write.
        forms::RegistraFinestra(u"frmEvasioneImpegni"_s, [] { return new forms::Form(u"frmEvasioneImpegni"_s); });
        frmDocumentiVendita::LetturaPiano = [this](documents::TipoPiano) { return std::optional(piano); };
    }
    ~Evasione() override
    {
        frmDocumentiVendita::LetturaPiano = nullptr;
        forms::RegistraFinestra(u"frmEvasioneImpegni"_s, {});
        VariabiliGlobali::RisultatoGenerazione = 0;
    }

    double aperto(const QString &articolo) const
    {
        return valore(modello.ordine ? u"SELECT [Quantità Ordinato] FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s
                                     : u"SELECT [Quantità Impegnato] FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s,
                      {articolo});
    }

    void salvato(const QString &documento)
    {
        modello.salvato(documento);
        modello.evasioni[documento] = piega(modello).evasioni.value(documento);
    }

    // ---- the sales windows

    frmDocumentiVendita *documento(const QString &docVe, int numero)
    {
        frmDocumentiVendita *f = apri(docVe);
        chiave(f, {}, QString::number(numero));
        return f;
    }
    static void ok(frmDocumentiVendita *f)
    {
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
    void cancella(frmDocumentiVendita *f)
    {
        prompter.answer(forms::vbYes);
        QTest::mouseClick(f->cmdCancella, Qt::LeftButton);
        QApplication::processEvents();
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
    static void varia(frmDocumentiVendita *f, int riga, double quantita)
    {
        f->lstRigheDoc->setCurrentRow(riga);
        const QRect r = f->lstRigheDoc->visualItemRect(f->lstRigheDoc->item(riga));
        QTest::mouseDClick(f->lstRigheDoc->viewport(), Qt::LeftButton, {}, r.center());
        f->txtQuantita->setText(QString::number(quantita));
        QTest::mouseClick(f->cmdVar, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void togli(frmDocumentiVendita *f, int riga)
    {
        f->lstRigheDoc->setCurrentRow(riga);
        QTest::mouseClick(f->cmdCanc, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void aggiungi(frmDocumentiVendita *f, const QString &articolo, double quantita, bool ordine)
    {
        f->lstRigheDoc->setCurrentRow(f->lstRigheDoc->count() - 1);
        entra(f->txtDescrizioneArticolo);
        f->txtCodiceArticolo->setText(articolo);
        f->txtCodiceIva->setText(u"022"_s);
        f->txtQuantita->setText(QString::number(quantita));
        f->txtPrezzoUnitario->setText(u"1"_s);
        if (ordine)
            f->txtDataEvasione->setText(u"28/02/2003"_s);
        QTest::mouseClick(f->cmdIns, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The commitment (or order) of customer (supplier) 000001, its rows saved by Ok.
    void origine(const QVector<std::pair<QString, double>> &righe)
    {
        nuovaOrigine(modello.ordine, numeroOrigine, righe);
        for (const auto &[articolo, quantita] : righe)
            modello.righe.append({articolo, quantita});
    }
    void nuovaOrigine(bool ordine, int numero, const QVector<std::pair<QString, double>> &righe)
    {
        ok(digitaOrigine(ordine, numero, righe));
    }
    // The window of a new commitment or order with its header and rows typed, not yet saved.
    frmDocumentiVendita *digitaOrigine(bool ordine, int numero, const QVector<std::pair<QString, double>> &righe)
    {
        frmDocumentiVendita *f = documento(ordine ? u"ORDINE"_s : u"IMPEGNO"_s, numero);
        f->txtDataDoc->setText(u"10/01/2003"_s);
        f->txtCodiceCausale->setText(ordine ? u"005"_s : u"006"_s);
        f->RefreshCampiCollegatiAllaCausale();
        f->txtDataDDT->setText(u"28/02/2003"_s);
        f->txtCodCausale->setText(u"01"_s);
        f->txtCodMezzo->setText(u"01"_s);
        f->txtCodiceCliente->setText(u"000001"_s);
        f->txtRagioneSociale->setText(u"Elettroforniture Lombarde S.p.A."_s);
        f->txtCodicePagamento->setText(u"001"_s);
        QStringList linee;
        for (const auto &[articolo, quantita] : righe) {
            RigaDocumento r = RigaArticolo(articolo, quantita, 1);
            r[Colonna::DataEvasione] = u"28/02/2003"_s;
            linee << r.Linea();
        }
        f->setRigheDocumento(linee);
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        return f;
    }
    // The window's rows of the commitment or order: its rows still there, in order.
    int rigaFinestra(int identita) const
    {
        int riga = 0;
        for (int i = 0; i < identita; ++i)
            riga += modello.righe[i].presente ? 1 : 0;
        return riga;
    }

    // "D.d.T. da impegno" from the commitment: the open quantities proposed
    // after the references row, changed as `quantita` says (by identity), Ok.
    // "D.d.T. da impegno" ("Fattura da impegno" with `fattura`): document
    // `numero` made from commitment `impegno`, the window as the run leaves it.
    frmDocumentiVendita *daImpegno(bool fattura, int numero, int impegno) { return daImpegni(fattura, numero, {impegno}); }
    // The same from several commitments, in the order given.
    frmDocumentiVendita *daImpegni(bool fattura, int numero, const QVector<int> &impegni)
    {
        piano.clear();
        for (const int impegno : impegni) {
            documents::LineaPiano l;
            l.numero = QString::number(numero).rightJustified(6);
            l.serie = u" "_s;
            l.data = u"31/01/2003"_s;
            l.numeroOrigine = QString::number(impegno).rightJustified(6);
            l.serieOrigine = u" "_s;
            l.dataOrigine = u"10/01/2003"_s;
            l.causale = fattura ? u"001"_s : u"003"_s;
            l.descrizioneCausale = fattura ? u"FATTURA IMMEDIATA"_s : u"D.D.T. DI VENDITA"_s;
            l.tipoRiferimenti = u"RIFERIMENTI INTERNI"_s;
            piano << l;
        }
        forms::QuandoModale(u"frmEvasioneImpegni"_s, [](forms::Form *d) {
            VariabiliGlobali::RisultatoGenerazione = 1;
            d->Unload();
        });
        kestro().AggiornaVoci();
        return daMenu(fattura ? u"mnuFattImpegno"_s : u"mnuDDTImpegno"_s);
    }
    void ddtDaImpegno(const QMap<int, double> &quantita)
    {
        frmDocumentiVendita *f = daImpegno(false, numeroDdt, numeroOrigine);
        ASSERT_NE(f, nullptr);
        QVector<Modello::Linea> &linee = modello.linee(u"DDT"_s);
        linee.clear();
        // Row 0 holds the references; the commitment's open rows follow.
        for (int i = 1; i < f->lstRigheDoc->count(); ++i) {
            const QString riga = f->RigheDocumento()[i];
            const int identita = int(RigaDocumento::Valore(riga, Colonna::RigaOrim));
            double q = RigaDocumento::Valore(riga, Colonna::Quantita);
            if (quantita.contains(identita)) {
                q = quantita[identita];
                varia(f, i, q);
            }
            linee.append({RigaDocumento::Campo(riga, Colonna::Codice), q, identita});
        }
        ok(f);
        salvato(u"DDT"_s);
    }
    void ddt(const std::function<void(frmDocumentiVendita *, QVector<Modello::Linea> &)> &cambia)
    {
        frmDocumentiVendita *f = documento(u"DDT"_s, numeroDdt);
        cambia(f, modello.linee(u"DDT"_s));
        ok(f);
        salvato(u"DDT"_s);
    }
    void origineCambiata(const std::function<void(frmDocumentiVendita *)> &cambia)
    {
        frmDocumentiVendita *f = documento(modello.ordine ? u"ORDINE"_s : u"IMPEGNO"_s, numeroOrigine);
        cambia(f);
        ok(f);
    }

    // ---- the movement window

    frmMovimentiMagazzino *movimenti(const QString &voce)
    {
        return FinestraDaMenu<frmMovimentiMagazzino>(kestro().Voce(voce));
    }
    static void variaMovimento(frmMovimentiMagazzino *f, int riga, double quantita)
    {
        f->lstMovimenti->setCurrentRow(riga);
        f->lstMovimenti_DblClick();
        f->txtQuantita->setText(QString::number(quantita));
        QTest::mouseClick(f->cmdVar, Qt::LeftButton);
        QApplication::processEvents();
    }
    // "Scarico da impegno" or "Carico da ordine" of the origin, changed as `quantita` says (by identity), Ok.
    // "Carico da ordine" (`ordine`) or "Scarico da impegno" of document
    // `numero`, its rows loaded; the window.
    frmMovimentiMagazzino *evasioneDa(bool ordine, int numero)
    {
        frmMovimentiMagazzino *f = movimenti(ordine ? u"mnuCaricoOrdine"_s : u"mnuScaricoImpegno"_s);
        if (!f)
            return nullptr;
        entra(f->txtNumeroOrdine);
        f->txtNumeroOrdine->setText(QString::number(numero));
        entra(f->txtCodiceCausale);
        return f;
    }
    void evasioneMagazzino(const QMap<int, double> &quantita)
    {
        frmMovimentiMagazzino *f = evasioneDa(modello.ordine, numeroOrigine);
        ASSERT_NE(f, nullptr);
        numeroEvasione = f->txtNumReg->text().toLong();
        QVector<Modello::Linea> &linee = modello.linee(u"movimento"_s);
        linee.clear();
        for (int i = 0; i < f->lstMovimenti->count(); ++i) {
            const warehouse::RigaMovimento r = warehouse::LeggiRiga(f->lstMovimenti->item(i)->text());
            double q = r.quantita;
            if (quantita.contains(r.rigaOrigine)) {
                q = quantita[r.rigaOrigine];
                variaMovimento(f, i, q);
            }
            linee.append({r.articolo.trimmed(), q, r.rigaOrigine});
        }
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        salvato(u"movimento"_s);
    }
    frmMovimentiMagazzino *movimento() { return movimento(numeroEvasione); }
    frmMovimentiMagazzino *movimento(long numero)
    {
        frmMovimentiMagazzino *f = movimenti(u"mnuMovimentiMagazzino"_s);
        entra(f->txtNumReg);
        f->txtNumReg->selectAll();
        QTest::keyClicks(f->txtNumReg, QString::number(numero));
        entra(f->txtDataRegistrazione);
        return f;
    }
    static void chiudi(frmMovimentiMagazzino *f)
    {
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
    void movimentoCambiato(const std::function<void(frmMovimentiMagazzino *, QVector<Modello::Linea> &)> &cambia)
    {
        frmMovimentiMagazzino *f = movimento();
        cambia(f, modello.linee(u"movimento"_s));
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
        salvato(u"movimento"_s);
    }

    // ---- what the archive holds against the fold

    // The evasion rows of a delivering document: those paired with its rows
    // (the movement after theirs), "article quantity" in row order.
    QStringList evasioni(const QString &documento) const
    {
        const long movimento = documento == u"movimento"_s ? numeroEvasione : movimentoDdt;
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT [Codice Articolo], [Quantità] FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ? ORDER BY [Numero Riga]"_s,
            dao::dbOpenSnapshot, 0, {qint64(movimento + 1)});
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(u"Codice Articolo"_s).Value().toString() + u' ' + QString::number(rs(u"Quantità"_s).Value().toDouble());
        rs.Close();
        return r;
    }
    void verifica()
    {
        if (const double m = valore(u"SELECT [Numero Movimento] FROM [Movimenti Magazzino] WHERE Numero = ? AND "
                                    "[Tipo documento] = 'D'"_s, {numeroDdt}))
            movimentoDdt = long(m);
        const Atteso a = piega(modello);
        QMap<int, double> evase;
        {
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                u"SELECT Numero, Serie, [Numero Riga], [Numero Orim], [Serie Orim], [Riga Orim], [Quantità Evasa] "
                "FROM [Movimenti Magazzino] WHERE Numero = ? AND [Tipo documento] = ?"_s,
                dao::dbOpenSnapshot, 0, {numeroOrigine, modello.ordine ? u"O"_s : u"I"_s});
            for (; !rs.Eof(); rs.MoveNext())
                evase[FunzioniComuni::IdentitaRigaOrdine(numeroOrigine, QString(), rs(u"Numero Riga"_s).Value().toInt(),
                                                         rs(u"Numero Orim"_s).Value().toLongLong(),
                                                         rs(u"Serie Orim"_s).Value().toString(),
                                                         rs(u"Riga Orim"_s).Value().toInt())] =
                    rs(u"Quantità Evasa"_s).Value().toDouble();
            rs.Close();
        }
        EXPECT_EQ(evase.keys(), a.evasa.keys()) << "identities";
        EXPECT_EQ(evase, a.evasa) << "evaded quantities";
        for (const QString &articolo : kArticoli) {
            EXPECT_DOUBLE_EQ(aperto(articolo) - apertoIniziale[articolo], a.aperto.value(articolo)) << articolo.toStdString() << " still open";
            EXPECT_DOUBLE_EQ(FunzioniComuni::GiacenzaArticolo(articolo) - giacenzaIniziale[articolo], a.giacenza.value(articolo))
                << articolo.toStdString() << " on hand";
        }
        // A document gone leaves no evasion row behind.
        QSet<long> vive;
        for (const QString &documento : {u"DDT"_s, u"movimento"_s}) {
            const long movimento = documento == u"movimento"_s ? numeroEvasione : movimentoDdt;
            if (movimento != 0) {
                EXPECT_EQ(evasioni(documento), modello.evasioni.value(documento)) << documento.toStdString() << " evasion rows";
                if (modello.evasioni.contains(documento)) {
                    vive.insert(movimento + 1);
                } else {
                    EXPECT_EQ(valore(u"SELECT Count(*) FROM [Movimenti Magazzino] WHERE [Numero Movimento] IN (?, ?)"_s,
                                     {qint64(movimento), qint64(movimento + 1)}), 0) << documento.toStdString() << " deleted";
                }
            }
        }
        if (!modello.evasioni.contains(u"DDT"_s)) {
            EXPECT_EQ(valore(u"SELECT Count(*) FROM [Movimenti Magazzino] WHERE Numero = ?"_s, {numeroDdt}), 0)
                << "rows of a deleted DDT";
        }
        invarianti->verifica(vive);
        EXPECT_EQ(FunzioniComuni::Contesto().WsAzienda.transactionLevel(), 0);
    }

    void rispondi(int risposta) { prompter.answer(risposta); }

    // ---- a second window on the same commitment or order

    // A window that holds the commitment or order while others change it.
    void tieni() { tenuta = documento(modello.ordine ? u"ORDINE"_s : u"IMPEGNO"_s, numeroOrigine); }
    // The held window's note changed and Ok (`domanda`: another window's
    // stamp asks first, "Sì"): its rows are the document's from now on. A row
    // still stored keeps its identity; any other (another window's save or
    // deletion took it) is a row added, which nothing delivers.
    void salvataDallaTenuta(bool domanda)
    {
        const QStringList linee = tenuta->RigheDocumento();
        tenuta->txtAnnota->setText(u"salvato dalla finestra aperta"_s);
        if (domanda)
            rispondi(forms::vbYes);
        ok(std::exchange(tenuta, nullptr));
        EXPECT_EQ(prompter.shown.size(), domanda ? 1u : 0u) << "the stamp's question, only when the header is another's";
        QSet<int> restano;
        for (const QString &l : linee) {
            const int i = int(RigaDocumento::Valore(l, Colonna::RigaOrim));
            const double q = RigaDocumento::Valore(l, Colonna::Quantita);
            if (i < modello.righe.size() && modello.righe[i].presente) {
                modello.righe[i].quantita = q;
                restano.insert(i);
            } else {
                restano.insert(int(modello.righe.size()));
                modello.righe.append({RigaDocumento::Campo(l, Colonna::Codice), q});
            }
        }
        for (int i = 0; i < modello.righe.size(); ++i)
            modello.righe[i].presente = restano.contains(i);
    }

    QVector<documents::LineaPiano> piano;
    frmDocumentiVendita *tenuta = nullptr;
    std::optional<Invarianti> invarianti;
    Modello modello;
    QMap<QString, double> giacenzaIniziale, apertoIniziale;
    long numeroEvasione = 0, movimentoDdt = 0;
    int numeroOrigine = 300, numeroDdt = 50;
};

struct Passo {
    const char *nome;
    std::function<void(Evasione &)> fai;
};

} // namespace

TEST_F(Evasione, EveryStepLeavesWhatTheRowsStillThereGive)
{
    using Linee = QVector<Modello::Linea>;
    // The DDT's rows: 0 the references, then the commitment's.
    const auto variaDdt = [](int riga, double q) {
        return [riga, q](Evasione &t) {
            t.ddt([&](frmDocumentiVendita *f, Linee &l) {
                varia(f, riga, q);
                l[riga - 1].quantita = q;
            });
        };
    };
    const auto togliDdt = [](int riga) {
        return [riga](Evasione &t) {
            t.ddt([&](frmDocumentiVendita *f, Linee &l) {
                togli(f, riga);
                l.removeAt(riga - 1);
            });
        };
    };
    const auto aggiungiDdt = [](const QString &articolo, double q) {
        return [articolo, q](Evasione &t) {
            t.ddt([&](frmDocumentiVendita *f, Linee &l) {
                aggiungi(f, articolo, q, false);
                l.append({articolo, q, -1});
            });
        };
    };
    const auto cancellaDdt = [](Evasione &t) {
        t.cancella(t.documento(u"DDT"_s, t.numeroDdt));
        t.modello.cancellato(u"DDT"_s);
    };
    const auto variaOrigine = [](int identita, double q) {
        return [identita, q](Evasione &t) {
            t.origineCambiata([&](frmDocumentiVendita *f) { varia(f, t.rigaFinestra(identita), q); });
            t.modello.righe[identita].quantita = q;
        };
    };
    const auto togliOrigine = [](int identita) {
        return [identita](Evasione &t) {
            t.origineCambiata([&](frmDocumentiVendita *f) { togli(f, t.rigaFinestra(identita)); });
            t.modello.righe[identita].presente = false;
        };
    };
    const auto aggiungiOrigine = [](const QString &articolo, double q) {
        return [articolo, q](Evasione &t) {
            t.origineCambiata([&](frmDocumentiVendita *f) { aggiungi(f, articolo, q, true); });
            t.modello.righe.append({articolo, q});
        };
    };
    const auto digitataDiNuovo = [](Evasione &t) { t.origine({{u"VT0435TC"_s, 10}, {u"VT0550TC"_s, 5}}); };
    const auto ddtInvariato = [](Evasione &t) { t.ddt([](frmDocumentiVendita *, Linee &) {}); };
    const auto cancellaOrigine = [](Evasione &t) {
        t.cancella(t.documento(t.modello.ordine ? u"ORDINE"_s : u"IMPEGNO"_s, t.numeroOrigine));
        for (Modello::Riga &r : t.modello.righe)
            r.presente = false;
    };
    const auto variaMov = [](int riga, double q) {
        return [riga, q](Evasione &t) {
            t.movimentoCambiato([&](frmMovimentiMagazzino *f, Linee &l) {
                variaMovimento(f, riga, q);
                l[riga].quantita = q;
            });
        };
    };
    const auto togliMov = [](int riga) {
        return [riga](Evasione &t) {
            t.movimentoCambiato([&](frmMovimentiMagazzino *f, Linee &l) {
                f->lstMovimenti->setCurrentRow(riga);
                QTest::mouseClick(f->cmdCanc, Qt::LeftButton);
                l.removeAt(riga);
            });
        };
    };
    const auto cancellaMov = [](Evasione &t) {
        frmMovimentiMagazzino *f = t.movimento();
        t.rispondi(forms::vbYes);
        QTest::mouseClick(f->cmdCancella, Qt::LeftButton);
        QApplication::processEvents();
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
        t.modello.cancellato(u"movimento"_s);
    };

    const auto tieni = [](Evasione &t) { t.tieni(); };
    const auto salvataDallaTenuta = [](bool domanda) { return [domanda](Evasione &t) { t.salvataDallaTenuta(domanda); }; };

    struct Caso {
        const char *nome;
        bool ordine;
        QVector<Passo> passi;
    };
    const Caso casi[] = {
        {"a DDT changed, a row removed, a row added, deleted", false,
         {{"DDT of 4 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 4}}); }},
          {"4 down to 2", variaDdt(1, 2)},
          {"VT0550TC removed", togliDdt(2)},
          {"a row typed by hand", aggiungiDdt(u"VT0550TC"_s, 1)},
          {"deleted", cancellaDdt}}},
        {"a DDT after its commitment lost a row and renumbered", false,
         {{"DDT of 4 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 4}}); }},
          {"VT0435TC removed from the commitment", togliOrigine(0)},
          {"5 down to 3", variaDdt(2, 3)},
          {"deleted", cancellaDdt}}},
        {"a DDT delivering more than committed, the commitment deleted first", false,
         {{"DDT of 12 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 12}}); }},
          {"commitment deleted", cancellaOrigine},
          {"deleted", cancellaDdt}}},
        {"a commitment changed and grown between two saves of its DDT", false,
         {{"DDT of 4 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 4}}); }},
          {"10 down to 8, a row added", [&](Evasione &t) {
               variaOrigine(0, 8)(t);
               aggiungiOrigine(u"VT0435TC"_s, 3)(t);
           }},
          {"saved again, 4 up to 9", variaDdt(1, 9)},
          {"deleted", cancellaDdt}}},
        {"an unload from a commitment that lost a row", false,
         {{"unload of 4 and 5", [](Evasione &t) { t.evasioneMagazzino({{0, 4}}); }},
          {"5 down to 3", variaMov(1, 3)},
          {"VT0435TC removed from the commitment", togliOrigine(0)},
          {"VT0435TC's line changed", variaMov(0, 2)},
          {"VT0435TC's line removed", togliMov(0)},
          {"deleted", cancellaMov}}},
        {"a commitment deleted and typed again under its number, its DDT saved again and deleted", false,
         {{"DDT of 4 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 4}}); }},
          {"commitment deleted", cancellaOrigine},
          {"commitment typed again", digitataDiNuovo},
          {"DDT saved again unchanged", ddtInvariato},
          {"deleted", cancellaDdt}}},
        {"a commitment deleted and typed again under its number, its unload changed and deleted", false,
         {{"unload of 4 and 5", [](Evasione &t) { t.evasioneMagazzino({{0, 4}}); }},
          {"commitment deleted", cancellaOrigine},
          {"commitment typed again", digitataDiNuovo},
          {"VT0435TC's line changed", variaMov(0, 3)},
          {"deleted", cancellaMov}}},
        {"an order deleted and typed again under its number, its load changed and deleted", true,
         {{"load of 4 and 5", [](Evasione &t) { t.evasioneMagazzino({{0, 4}}); }},
          {"order deleted", cancellaOrigine},
          {"order typed again", digitataDiNuovo},
          {"VT0550TC's line changed", variaMov(1, 2)},
          {"deleted", cancellaMov}}},
        {"a commitment's last row removed and a row added after it, its DDT saved again and deleted", false,
         {{"DDT of 4 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 4}}); }},
          {"VT0550TC removed from the commitment", togliOrigine(1)},
          {"VT0550TC 3 added", aggiungiOrigine(u"VT0550TC"_s, 3)},
          {"DDT saved again unchanged", ddtInvariato},
          {"deleted", cancellaDdt}}},
        {"a DDT deleted after its commitment lost a row", false,
         {{"DDT of 4 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 4}}); }},
          {"VT0435TC removed from the commitment", togliOrigine(0)},
          {"deleted", cancellaDdt}}},
        {"a commitment deleted in another window, stored again from the window that held it", false,
         {{"DDT of 6 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 6}}); }},
          {"a window holds the commitment", tieni},
          {"deleted in another window", cancellaOrigine},
          {"stored again from the window that held it", salvataDallaTenuta(false)},
          {"DDT saved again unchanged", ddtInvariato},
          {"DDT deleted", cancellaDdt},
          {"commitment deleted", cancellaOrigine}}},
        {"a delivered row removed in another window, the window that held the commitment answers Sì", false,
         {{"DDT of 4 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 4}}); }},
          {"a window holds the commitment", tieni},
          {"VT0550TC removed in another window", togliOrigine(1)},
          {"saved from the window that held it", salvataDallaTenuta(true)},
          {"DDT deleted", cancellaDdt},
          {"commitment deleted", cancellaOrigine}}},
        {"a commitment deleted and typed again in another window, the window that held it answers Sì", false,
         {{"DDT of 6 and 5", [](Evasione &t) { t.ddtDaImpegno({{0, 6}}); }},
          {"a window holds the commitment", tieni},
          {"deleted in another window", cancellaOrigine},
          {"typed again in another window", digitataDiNuovo},
          {"saved from the window that held it", salvataDallaTenuta(true)},
          {"DDT deleted", cancellaDdt},
          {"commitment deleted", cancellaOrigine}}},
        {"a load from an order deleted before it", true,
         {{"load of 4 and 5", [](Evasione &t) { t.evasioneMagazzino({{0, 4}}); }},
          {"4 up to 12", variaMov(0, 12)},
          {"order deleted", cancellaOrigine},
          {"deleted", cancellaMov}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case its own commitment or order and DDT.
        modello = Modello{};
        modello.ordine = c.ordine;
        numeroEvasione = movimentoDdt = 0;
        ++numeroOrigine;
        ++numeroDdt;
        for (const QString &a : kArticoli)
            apertoIniziale[a] = aperto(a), giacenzaIniziale[a] = FunzioniComuni::GiacenzaArticolo(a);
        invarianti.emplace(kArticoli);
        origine({{u"VT0435TC"_s, 10}, {u"VT0550TC"_s, 5}});
        verifica();
        for (const Passo &p : c.passi) {
            SCOPED_TRACE(p.nome);
            prompter.clear();
            p.fai(*this);
            ASSERT_NO_FATAL_FAILURE(verifica());
            // Nothing told but the questions of a deletion (an exclamation holds the question's bit).
            Invarianti::soloDomande(prompter);
        }
    }
}

// A DDT or an invoice made from one or two commitments, left unsaved while
// another window deletes a commitment it names (or both), deletes it and
// types it again with the same rows, or takes its rows away and types them
// again: the user's Ok stores it whole, the lines whose commitment row is
// gone as ordinary sales that evade nothing, those of the other commitment
// evading it; the stock moves as the rows say, a commitment typed again stays
// open whole; the user is told which commitment, and what became of it.
TEST_F(Evasione, ADocumentFromACommitmentChangedMeanwhileIsStoredWithOrdinaryRows)
{
    enum Modo { Cancella, Ridigita, Sostituisce };
    const struct Caso {
        bool fattura;
        int impegni, cambiati;
        Modo modo;
    } casi[] = {{false, 1, 1, Cancella},    {false, 2, 1, Cancella},    {false, 2, 2, Cancella},    {true, 1, 1, Cancella},
                {true, 2, 1, Cancella},     {true, 2, 2, Cancella},     {false, 1, 1, Ridigita},    {true, 2, 1, Ridigita},
                {false, 1, 1, Sostituisce}, {true, 2, 1, Sostituisce}, {false, 2, 2, Sostituisce}};
    const QVector<std::pair<QString, double>> righePrimo{{u"VT0435TC"_s, 10}, {u"VT0550TC"_s, 5}}, righeSecondo{{u"VT0435TC"_s, 4}};
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.fattura ? "invoice " : "DDT ") + std::to_string(c.impegni) + " commitments, changed "
                     + std::to_string(c.cambiati) + " by " + std::to_string(int(c.modo)));
        const int primo = ++numeroOrigine, secondo = ++numeroOrigine, numero = ++numeroDdt;
        QMap<QString, double> giacenza, impegnato;
        for (const QString &a : kArticoli)
            giacenza[a] = FunzioniComuni::GiacenzaArticolo(a), impegnato[a] = aperto(a);
        const Invarianti invarianti(kArticoli);
        nuovaOrigine(false, primo, righePrimo);
        if (c.impegni == 2)
            nuovaOrigine(false, secondo, righeSecondo);
        frmDocumentiVendita *f = daImpegni(c.fattura, numero, c.impegni == 2 ? QVector<int>{primo, secondo} : QVector<int>{primo});
        ASSERT_NE(f, nullptr);
        const QStringList righe = f->RigheDocumento();
        ASSERT_EQ(righe.size(), c.impegni == 2 ? 5 : 3);
        const QString titolo = f->Caption();

        // In another window the commitments change.
        for (const int n : c.cambiati == 2 ? QVector<int>{primo, secondo} : QVector<int>{primo}) {
            const auto &righeOrigine = n == primo ? righePrimo : righeSecondo;
            if (c.modo == Sostituisce) {
                frmDocumentiVendita *g = documento(u"IMPEGNO"_s, n);
                for (int r = int(righeOrigine.size()) - 1; r >= 0; --r)
                    togli(g, r);
                for (const auto &[articolo, quantita] : righeOrigine)
                    aggiungi(g, articolo, quantita, true);
                ok(g);
                continue;
            }
            cancella(documento(u"IMPEGNO"_s, n));
            if (c.modo == Ridigita)
                nuovaOrigine(false, n, righeOrigine);
        }
        prompter.clear();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();

        const QString nomi = c.cambiati == 1 ? u"n. %1"_s.arg(primo) : u"n. %1, n. %2"_s.arg(primo).arg(secondo);
        const QString testo =
            c.modo == Cancella
                ? (c.cambiati == 1 ? u"L'impegno %1 e' stato cancellato nel frattempo: le sue righe sono state memorizzate "
                                     "come righe ordinarie, senza evaderlo."_s
                                   : u"Gli impegni %1 sono stati cancellati nel frattempo: le loro righe sono state "
                                     "memorizzate come righe ordinarie, senza evaderli."_s)
                      .arg(nomi)
                : (c.cambiati == 1 ? u"Le righe dell'impegno %1"_s : u"Le righe degli impegni %1"_s).arg(nomi)
                      + u" da cui venivano alcune righe sono state tolte o sostituite nel frattempo: queste sono state "
                        "memorizzate come righe ordinarie, senza evaderle."_s;
        ASSERT_EQ(prompter.shown.size(), 1u) << prompter.prompts().join(u'|').toStdString();
        EXPECT_TRUE(Messaggio(prompter, 0, testo, forms::vbExclamation, titolo));
        EXPECT_TRUE(f->RigheDocumento().isEmpty()) << "stored, the window emptied";

        const QString lettera = c.fattura ? u"F"_s : u"D"_s;
        EXPECT_EQ(valore(c.fattura ? u"SELECT COUNT(*) FROM Fatture WHERE Numero = ?"_s
                                   : u"SELECT COUNT(*) FROM [Documenti di trasporto] WHERE Numero = ?"_s,
                         {numero}),
                  1);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE Numero = ? AND [Tipo documento] = ?"_s, {numero, lettera}),
                  righe.size());
        const double movimento =
            valore(u"SELECT [Numero Movimento] FROM [Movimenti Magazzino] WHERE Numero = ? AND [Tipo documento] = ?"_s, {numero, lettera});
        // The commitment left as it was is evaded by its line, the others by none.
        const bool evaso = c.cambiati == 1 && c.impegni == 2;
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE [Numero Movimento] = ?"_s, {qint64(movimento) + 1}),
                  evaso ? 1 : 0);
        if (evaso) {
            EXPECT_EQ(valore(u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = ? AND [Tipo documento] = 'I'"_s,
                             {secondo}),
                      4);
        }
        // Every line sold; committed what no line evaded: a commitment typed
        // again, or whose rows were typed again, whole.
        EXPECT_DOUBLE_EQ(FunzioniComuni::GiacenzaArticolo(u"VT0435TC"_s) - giacenza[u"VT0435TC"_s], c.impegni == 2 ? -14 : -10);
        EXPECT_DOUBLE_EQ(FunzioniComuni::GiacenzaArticolo(u"VT0550TC"_s) - giacenza[u"VT0550TC"_s], -5);
        QMap<QString, double> aperti = impegnato;
        if (c.modo != Cancella) {
            for (const auto &[articolo, quantita] : righePrimo)
                aperti[articolo] += quantita;
            if (c.cambiati == 2)
                for (const auto &[articolo, quantita] : righeSecondo)
                    aperti[articolo] += quantita;
        }
        for (const QString &a : kArticoli)
            EXPECT_DOUBLE_EQ(aperto(a), aperti[a]) << a.toStdString() << " committed";
        invarianti.verifica({long(movimento) + 1});

        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
    }
}

// "Scarico da impegno" (or "Carico da ordine") of a commitment (an order)
// of VT0435TC 10 and VT0550TC 5, its rows loaded; in another window the
// document is deleted, deleted and typed again, or its rows taken away and
// typed again. Ok stores the lines as an ordinary unload (load) under the
// window's causal, evading nothing, and tells which document and what became
// of it; the window closes. A document typed again stays open whole.
TEST_F(Evasione, AnEvasionMovementFromADocumentChangedMeanwhileStoresOrdinaryRows)
{
    enum Modo { Cancella, Ridigita, Sostituisce };
    const struct Caso {
        bool ordine;
        Modo modo;
    } casi[] = {{false, Cancella}, {false, Ridigita}, {false, Sostituisce}, {true, Cancella}};
    const QVector<std::pair<QString, double>> righe{{u"VT0435TC"_s, 10}, {u"VT0550TC"_s, 5}};
    for (const Caso &c : casi) {
        SCOPED_TRACE((c.ordine ? "order " : "commitment ") + std::to_string(int(c.modo)));
        modello.ordine = c.ordine;
        const int numero = ++numeroOrigine;
        QMap<QString, double> giacenza, aperti;
        for (const QString &a : kArticoli)
            giacenza[a] = FunzioniComuni::GiacenzaArticolo(a), aperti[a] = aperto(a);
        const Invarianti invarianti(kArticoli);
        nuovaOrigine(c.ordine, numero, righe);
        frmMovimentiMagazzino *f = evasioneDa(c.ordine, numero);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->lstMovimenti->count(), 2);
        const QString titolo = f->Caption();
        const QString causale = f->txtCodiceCausale->text();
        const QString tipo = c.ordine ? u"ORDINE"_s : u"IMPEGNO"_s;

        if (c.modo == Sostituisce) {
            frmDocumentiVendita *g = documento(tipo, numero);
            for (int r = int(righe.size()) - 1; r >= 0; --r)
                togli(g, r);
            for (const auto &[articolo, quantita] : righe)
                aggiungi(g, articolo, quantita, true);
            ok(g);
        } else {
            cancella(documento(tipo, numero));
            if (c.modo == Ridigita)
                nuovaOrigine(c.ordine, numero, righe);
        }
        QPointer<frmMovimentiMagazzino> aperta = f;
        prompter.clear();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();

        const QString nome = u"n. %1"_s.arg(numero);
        const QString testo = c.modo == Cancella
                                  ? (c.ordine ? u"L'ordine %1"_s : u"L'impegno %1"_s).arg(nome)
                                        + u" e' stato cancellato nel frattempo: le sue righe sono state memorizzate come "
                                          "righe ordinarie, senza evaderlo."_s
                                  : u"Le righe dell'impegno %1 da cui venivano alcune righe sono state tolte o sostituite nel "
                                    "frattempo: queste sono state memorizzate come righe ordinarie, senza evaderle."_s.arg(nome);
        ASSERT_EQ(prompter.shown.size(), 1u) << prompter.prompts().join(u'|').toStdString();
        EXPECT_TRUE(Messaggio(prompter, 0, testo, forms::vbExclamation, titolo));
        EXPECT_TRUE(aperta.isNull() || !aperta->isVisible()) << "stored, the window closed";

        // The lines as rows of one movement under the window's causal, and nothing else names the document.
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'M' AND [Numero Orim] = ? "
                         "AND [Causale Magazzino] = ?"_s,
                         {numero, causale}),
                  2);
        EXPECT_EQ(valore(u"SELECT COUNT(*) FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'M' AND [Numero Orim] = ?"_s, {numero}),
                  2);
        const double segno = c.ordine ? 1 : -1;
        EXPECT_DOUBLE_EQ(FunzioniComuni::GiacenzaArticolo(u"VT0435TC"_s) - giacenza[u"VT0435TC"_s], 10 * segno);
        EXPECT_DOUBLE_EQ(FunzioniComuni::GiacenzaArticolo(u"VT0550TC"_s) - giacenza[u"VT0550TC"_s], 5 * segno);
        if (c.modo != Cancella)
            for (const auto &[articolo, quantita] : righe)
                aperti[articolo] += quantita;
        for (const QString &a : kArticoli)
            EXPECT_DOUBLE_EQ(aperto(a), aperti[a]) << a.toStdString() << " committed or ordered";
        invarianti.verifica({});
    }
    modello.ordine = false;
}

// A commitment whose third row a statement renumbered past a gap, or left
// under the second row's number: the DDT made from it delivers each row its
// own quantity, the commitment's save stores its rows numbered without gaps
// with their identities and evaded quantities, and the DDT's deletion gives
// all back.
TEST_F(Evasione, ACommitmentRowPastAGapOrUnderAnotherNumberIsDeliveredKeptAndGivenBack)
{
    struct Caso {
        const char *nome;
        int numero, ddt, numeroRiga;   // the third row's number after the statement
        QString consegnate;
    };
    const Caso casi[] = {
        {"past a gap", 330, 70, 5, u"0/0:10 1/1:5 5/2:3"_s},
        {"under the second row's number", 335, 75, 1, u"0/0:10 1/1:5 1/2:3"_s},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const double impegnato = aperto(u"VT0435TC"_s) + aperto(u"VT0550TC"_s);
        const auto righe = [&c] {
            QStringList r;
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                u"SELECT [Numero Riga], [Riga Orim], [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = ? "
                "AND [Tipo documento] = 'I' ORDER BY [Numero Riga], [Riga Orim]"_s,
                dao::dbOpenSnapshot, 0, {c.numero});
            for (; !rs.Eof(); rs.MoveNext())
                r << QString::number(rs.Fields(0).Value().toInt()) + u'/' + QString::number(rs.Fields(1).Value().toInt())
                         + u':' + QString::number(rs.Fields(2).Value().toDouble());
            rs.Close();
            return r.join(u' ');
        };
        nuovaOrigine(false, c.numero, {{u"VT0435TC"_s, 10}, {u"VT0550TC"_s, 5}, {u"VT0435TC"_s, 3}});
        db.Execute(u"UPDATE [Movimenti Magazzino] SET [Numero Riga] = ? WHERE Numero = ? AND [Numero Riga] = 2"_s,
                   dao::dbFailOnError, {c.numeroRiga, c.numero});
        frmDocumentiVendita *f = daImpegno(false, c.ddt, c.numero);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->lstRigheDoc->count(), 4) << "the references row and the three rows";
        ok(f);
        EXPECT_EQ(righe(), c.consegnate);
        EXPECT_DOUBLE_EQ(aperto(u"VT0435TC"_s) + aperto(u"VT0550TC"_s), impegnato);

        frmDocumentiVendita *g = documento(u"IMPEGNO"_s, c.numero);
        ASSERT_EQ(g->lstRigheDoc->count(), 3);
        g->txtAnnota->setText(u"nota"_s);
        ok(g);
        EXPECT_EQ(righe(), u"0/0:10 1/1:5 2/2:3"_s);
        EXPECT_DOUBLE_EQ(aperto(u"VT0435TC"_s) + aperto(u"VT0550TC"_s), impegnato);

        cancella(documento(u"DDT"_s, c.ddt));
        EXPECT_EQ(righe(), u"0/0:0 1/1:0 2/2:0"_s);
        EXPECT_DOUBLE_EQ(aperto(u"VT0435TC"_s) + aperto(u"VT0550TC"_s), impegnato + 18);
        Invarianti::soloDomande(prompter);
    }
}

// A take-back gives back no more than its commitment row still holds: a lot
// variation lowered the evaded quantity of the row a DDT delivered from 4 to
// 1; deleting the DDT posts back only that 1, the rest stays posted under
// the commitment, and no row of the DDT is left.
TEST_F(Evasione, ADeletedDdtPostsBackOnlyWhatItsRowStillHeld)
{
    numeroOrigine = 340;
    numeroDdt = 80;
    const QString articolo = u"VT0435TC"_s;
    const double iniziale = aperto(articolo);
    invarianti.emplace(kArticoli);
    origine({{articolo, 10}});
    ddtDaImpegno({{0, 4}});
    const auto evasa = [] {
        return valore(u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = 340 AND [Tipo documento] = 'I'"_s, {});
    };
    EXPECT_EQ(evasa(), 4);
    forms::Form finestra(u"frmVarLotti"_s);
    finestra.setCaption(u"Variazione lotti"_s);
    const std::optional<warehouse::DocumentoLotti> lotti = warehouse::Localizza_Record(u"I"_s, 340, QString(), finestra.hWnd());
    ASSERT_TRUE(lotti);
    QVector<warehouse::RigaLotto> righe = lotti->righe;
    righe[0].evasa = 1;
    ASSERT_TRUE(warehouse::AggiornaQtaEvasa(finestra, u"I"_s, 340, QString(), *lotti, righe));
    EXPECT_EQ(evasa(), 1);
    EXPECT_DOUBLE_EQ(aperto(articolo) - iniziale, 9);

    cancella(documento(u"DDT"_s, numeroDdt));
    EXPECT_EQ(evasa(), 0);
    EXPECT_DOUBLE_EQ(aperto(articolo) - iniziale, 10) << "committed as the row's open quantity";
    EXPECT_EQ(valore(u"SELECT Count(*) FROM [Movimenti Magazzino] WHERE Numero = ?"_s, {numeroDdt}), 0);
    EXPECT_EQ(valore(u"SELECT Sum([Quantità]) FROM [Movimenti Magazzino] WHERE Numero = 340 AND [Tipo documento] = 'M' "
                     "AND [Causale Magazzino] = '018' AND Nz([Flag Storno], 0) = 0"_s, {}),
              1 + 3)
        << "the lot variation's 1 and the 3 given back to nothing, under the commitment";
    invarianti->giacenzeComeRighe();
    Invarianti::soloDomande(prompter);
}

// ---- the archive resets and the movement compaction

namespace {

// The evaded quantities of the origin's rows, in row order.
QVector<double> evaseOrigine(int numero, bool ordine)
{
    QVector<double> v;
    dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
        u"SELECT [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = ? AND [Tipo documento] = ? ORDER BY [Numero Riga]"_s,
        dao::dbOpenSnapshot, 0, {numero, ordine ? u"O"_s : u"I"_s});
    for (; !rs.Eof(); rs.MoveNext())
        v << rs.Fields(0).Value().toDouble();
    rs.Close();
    return v;
}

// A reset or a compaction as its window runs it, on behalf of a window of its own.
void azzera(AzzeraArchivi::Modo modo, const AzzeraArchivi::Scelte &scelte)
{
    forms::Form finestra(u"frmAzzeraArchivi"_s);
    AzzeraArchivi::Esegui(modo, scelte, finestra, {});
}

} // namespace

TEST_F(Evasione, TheResetsKeepTheDeliveriesOfTheRowsThatStay)
{
    // A commitment delivered 4 of 10 and 8 of 8 by a transport document; a
    // supplier order by a load "Carico da ordine". The warehouse reset with
    // "Canc. Movimenti Magazzino/D.d.T./Fatture" takes the document (the
    // load) away and keeps its deliveries with the rows that stay: each row
    // keeps what it had delivered, and the rebuild leaves committed (ordered)
    // what the rows still hold open. The orders reset then leaves nothing
    // committed or ordered, and so does a rebuild after it.
    for (const bool ordine : {false, true}) {
        SCOPED_TRACE(ordine ? "a supplier order and its load" : "a commitment and its transport document");
        modello = {};
        modello.ordine = ordine;
        numeroOrigine = ordine ? 310 : 300;
        const double inizio[] = {aperto(kArticoli[0]), aperto(kArticoli[1])};
        origine({{kArticoli[0], 10}, {kArticoli[1], 8}});
        if (ordine)
            evasioneMagazzino({{0, 4}});
        else
            ddtDaImpegno({{0, 4}});
        ASSERT_EQ(evaseOrigine(numeroOrigine, ordine), (QVector<double>{4, 8}));
        EXPECT_DOUBLE_EQ(aperto(kArticoli[0]) - inizio[0], 6);
        EXPECT_DOUBLE_EQ(aperto(kArticoli[1]) - inizio[1], 0);

        azzera(AzzeraArchivi::Modo::AzzeraMagazzino, {.cancellaMag = true});
        EXPECT_EQ(evaseOrigine(numeroOrigine, ordine), (QVector<double>{4, 8}));
        // Every other movement is gone: the stock records hold the rows' alone.
        EXPECT_DOUBLE_EQ(aperto(kArticoli[0]), 6);
        EXPECT_DOUBLE_EQ(aperto(kArticoli[1]), 0);
        EXPECT_DOUBLE_EQ(FunzioniComuni::GiacenzaArticolo(kArticoli[0]), 0);
        // A delivery kept is not taken back as a movement, which would leave its row delivered.
        const long consegna = long(valore(u"SELECT Max([Numero Movimento]) FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'M' "
                                          "AND [Numero Orim] = ?"_s,
                                          {numeroOrigine}));
        prompter.clear();
        EXPECT_FALSE(warehouse::CancellaMovimento(consegna, 1, u"Movimenti di magazzino"_s));
        EXPECT_EQ(prompter.prompts(), QStringList{u"Movimento di evasione di un ordine o di un impegno: per variare le quantità evase "
                                                  "utilizzare il programma Variazione lotti."_s});
        prompter.clear();
        EXPECT_EQ(evaseOrigine(numeroOrigine, ordine), (QVector<double>{4, 8}));

        azzera(AzzeraArchivi::Modo::AzzeraOrdini, {.azzeraImpegni = true, .azzeraOrdini = true});
        EXPECT_TRUE(evaseOrigine(numeroOrigine, ordine).isEmpty());
        for (const QString &a : kArticoli)
            EXPECT_DOUBLE_EQ(aperto(a), 0) << a.toStdString();
        azzera(AzzeraArchivi::Modo::RicostruisciMagazzino, {.ricostruisci = true});
        for (const QString &a : kArticoli)
            EXPECT_DOUBLE_EQ(aperto(a), 0) << a.toStdString() << " rebuilt";
    }
    Invarianti::soloDomande(prompter);
}

// Before the rebuild of a warehouse reset each row holds what the deliveries
// still stored give it: a delivery an older compaction removed is no longer
// counted, so that what the row holds open is what stays committed.
TEST_F(Evasione, TheWarehouseResetBringsARowToWhatItsDeliveriesStillGive)
{
    origine({{kArticoli[0], 10}, {kArticoli[1], 8}});
    ddtDaImpegno({{0, 4}, {1, 3}});
    // The delivery of the first row lost, as a compaction before this version lost it.
    FunzioniComuni::Contesto().DbAzienda.Execute(
        u"DELETE FROM [Movimenti Magazzino] WHERE [Tipo documento] = 'M' AND [Numero Orim] = ? AND [Codice Articolo] = ?"_s,
        dao::dbFailOnError, {numeroOrigine, kArticoli[0]});
    azzera(AzzeraArchivi::Modo::AzzeraMagazzino, {.cancellaMag = true});
    EXPECT_EQ(evaseOrigine(numeroOrigine, false), (QVector<double>{0, 3}));
    EXPECT_DOUBLE_EQ(aperto(kArticoli[0]), 10);
    EXPECT_DOUBLE_EQ(aperto(kArticoli[1]), 5);
}

// The movement compaction up to 28/02/2003 leaves the transport document of
// 31/01/2003 whole, its delivery of the commitment with it; deleting the
// document afterwards gives the delivery back, as without the compaction.
// (A compaction never takes the openings a year starts from: this file has
// none of 31/12/2002, so nothing stops it.)
TEST_F(Evasione, AMovementCompactionLeavesAStoredDocumentItsDeliveries)
{
    db.Execute(u"DELETE FROM [Movimenti Magazzino] WHERE [Numero Movimento] = 1"_s);
    const double inizio = aperto(kArticoli[0]);
    origine({{kArticoli[0], 10}});
    ddtDaImpegno({{0, 4}});
    const auto righeDdt = [this] { return valore(u"SELECT Count(*) FROM [Movimenti Magazzino] WHERE Numero = ?"_s, {numeroDdt}); };
    const double righe = righeDdt();
    {
        forms::Form finestra(u"frmAzzeraArchivi"_s);
        const auto esiti = AzzeraArchivi::Esegui(AzzeraArchivi::Modo::CompattaMovmag, {.limite = QDate(2003, 2, 28)}, finestra, {});
        ASSERT_EQ(esiti.size(), 1);
        EXPECT_EQ(esiti[0].testo, u"Nessun record Movimenti Di Magazzino eliminabile."_s) << "walked, and kept";
    }
    EXPECT_EQ(righeDdt(), righe) << "the document's rows and its delivery";
    EXPECT_EQ(evaseOrigine(numeroOrigine, false), QVector<double>{4});
    EXPECT_DOUBLE_EQ(aperto(kArticoli[0]) - inizio, 6);
    cancella(documento(u"DDT"_s, numeroDdt));
    EXPECT_EQ(evaseOrigine(numeroOrigine, false), QVector<double>{0});
    EXPECT_DOUBLE_EQ(aperto(kArticoli[0]) - inizio, 10);
    EXPECT_EQ(righeDdt(), 0);
    Invarianti::soloDomande(prompter);
}

// A commitment saved by a window that stays on screen (a print that did not
// go) and saved again from it after a DDT delivered its rows: its rows keep
// their identities and what the DDT released.
TEST_F(Evasione, ACommitmentSavedTwiceFromItsWindowKeepsItsRows)
{
    numeroOrigine = 350;
    numeroDdt = 90;
    invarianti.emplace(kArticoli);
    for (const QString &a : kArticoli)
        apertoIniziale[a] = aperto(a), giacenzaIniziale[a] = FunzioniComuni::GiacenzaArticolo(a);
    const auto righe = [] {
        QStringList r;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT [Riga Orim], [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = 350 "
            "AND [Tipo documento] = 'I' ORDER BY [Numero Riga]"_s,
            dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << QString::number(rs.Fields(0).Value().toInt()) + u':' + QString::number(rs.Fields(1).Value().toDouble());
        rs.Close();
        return r.join(u' ');
    };
    frmDocumentiVendita *f = digitaOrigine(false, numeroOrigine, {{u"VT0435TC"_s, 10}, {u"VT0550TC"_s, 5}});
    modello.righe = {{u"VT0435TC"_s, 10}, {u"VT0550TC"_s, 5}};
    ASSERT_TRUE(f->Verifica_campi_obbligatori() && f->Salva_Record());
    EXPECT_EQ(righe(), u"0:0 1:0"_s);

    ddtDaImpegno({{0, 4}});
    EXPECT_EQ(righe(), u"0:4 1:5"_s);

    ASSERT_TRUE(f->Salva_Record());
    EXPECT_EQ(RigaDocumento::Valore(f->RigheDocumento().value(0), Colonna::QuantitaEvasa), 4) << "the window shows what is stored";
    EXPECT_EQ(RigaDocumento::Valore(f->RigheDocumento().value(1), Colonna::QuantitaEvasa), 5);
    f->setModificato(false);
    f->Unload();
    QApplication::processEvents();
    EXPECT_EQ(righe(), u"0:4 1:5"_s) << "the same rows, with what the DDT released";
    verifica();
    Invarianti::soloDomande(prompter);
}

// A commitment row changed in a window that read it before an unload
// delivered 4 of it: lowered to 3, or given another article, the save
// refuses it as the window refuses it on the evaded quantity it shows, and
// nothing changes.
TEST_F(Evasione, ACommitmentRowIsNeverSavedBelowOrOtherThanWhatWasDeliveredSinceItWasRead)
{
    struct Caso {
        const char *nome;
        std::function<void(frmDocumentiVendita *)> cambia;
        QString messaggio;
    };
    const Caso casi[] = {
        {"lowered to 3", [](frmDocumentiVendita *f) { varia(f, 0, 3); }, TestiDocumenti::QuantitaInferioreEvasa},
        {"another article",
         [](frmDocumentiVendita *f) {
             f->lstRigheDoc->setCurrentRow(0);
             const QRect r = f->lstRigheDoc->visualItemRect(f->lstRigheDoc->item(0));
             QTest::mouseDClick(f->lstRigheDoc->viewport(), Qt::LeftButton, {}, r.center());
             f->txtCodiceArticolo->setText(u"VT0550TC"_s);
             QTest::mouseClick(f->cmdVar, Qt::LeftButton);
             QApplication::processEvents();
         },
         TestiDocumenti::SostituzioneEvasa},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++numeroOrigine;
        modello = {};
        numeroEvasione = 0;
        invarianti.emplace(kArticoli);
        for (const QString &a : kArticoli)
            apertoIniziale[a] = aperto(a), giacenzaIniziale[a] = FunzioniComuni::GiacenzaArticolo(a);
        origine({{u"VT0435TC"_s, 10}});
        frmDocumentiVendita *f = documento(u"IMPEGNO"_s, numeroOrigine);
        evasioneMagazzino({{0, 4}});
        const QString letta = f->RigheDocumento().value(0);
        c.cambia(f);
        ASSERT_NE(f->RigheDocumento().value(0), letta) << "the window takes the change";
        prompter.clear();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].prompt, c.messaggio);
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
        verifica();
    }
}

// An order's and a commitment's row of negative quantity (a return), with
// nothing evaded: varied in its window and saved, it is stored as varied.
TEST_F(Evasione, ARowOfNegativeQuantityWithNothingEvadedIsSavedAsVaried)
{
    for (const bool ordine : {false, true}) {
        SCOPED_TRACE(ordine ? "ORDINE" : "IMPEGNO");
        numeroOrigine = ordine ? 361 : 360;
        const auto righe = [&] {
            QStringList r;
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                u"SELECT [Quantità], [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = ? "
                "AND [Tipo documento] = ? ORDER BY [Numero Riga]"_s,
                dao::dbOpenSnapshot, 0, {numeroOrigine, ordine ? u"O"_s : u"I"_s});
            for (; !rs.Eof(); rs.MoveNext())
                r << QString::number(rs.Fields(0).Value().toDouble()) + u':' + QString::number(rs.Fields(1).Value().toDouble());
            rs.Close();
            return r.join(u' ');
        };
        nuovaOrigine(ordine, numeroOrigine, {{u"VT0435TC"_s, 10}, {u"VT0550TC"_s, -2}});
        ASSERT_EQ(righe(), u"10:0 -2:0"_s);
        frmDocumentiVendita *f = documento(ordine ? u"ORDINE"_s : u"IMPEGNO"_s, numeroOrigine);
        prompter.clear();
        varia(f, 1, -3);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s).toStdString();
        ok(f);
        EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.prompts().join(u" | "_s).toStdString();
        EXPECT_EQ(righe(), u"10:0 -3:0"_s);
    }
}

// A commitment row of an older file evaded above its quantity (earlier
// versions raised it by the whole line delivered): saved as it was read, with
// the note changed or a row added, it is kept with what was delivered; changed
// short of that (lowered, or raised below it) in a window that read it before
// the delivery, it is still refused.
TEST_F(Evasione, AnOlderFilesRowDeliveredAboveItsQuantityIsKeptAsReadAndNeverLoweredBelowIt)
{
    struct Caso {
        const char *nome;
        bool lettaPrima;   // the window read the commitment before the delivery
        std::function<void(frmDocumentiVendita *)> cambia;
        QString messaggio;
        QString righe;     // "quantity:evaded" of its rows as stored after Ok
        QString nota;      // its "Annotazioni" as stored
    };
    const auto nota = [](frmDocumentiVendita *f) { f->txtAnnota->setText(u"nota"_s); };
    const Caso casi[] = {
        {"its note changed", false, nota, {}, u"10:12"_s, u"nota"_s},
        {"a row added", false, [](frmDocumentiVendita *f) { aggiungi(f, u"VT0550TC"_s, 3, true); }, {}, u"10:12 3:0"_s, {}},
        {"the row lowered to 8 before the delivery, its note changed", true,
         [&](frmDocumentiVendita *f) {
             varia(f, 0, 8);
             nota(f);
         },
         TestiDocumenti::QuantitaInferioreEvasa, u"10:12"_s, {}},
        {"the row raised to 11 before the delivery", true, [](frmDocumentiVendita *f) { varia(f, 0, 11); },
         TestiDocumenti::QuantitaInferioreEvasa, u"10:12"_s, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ++numeroOrigine;
        ++numeroDdt;
        const auto righe = [this] {
            QStringList r;
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                u"SELECT [Quantità], [Quantità Evasa] FROM [Movimenti Magazzino] WHERE Numero = ? "
                "AND [Tipo documento] = 'I' ORDER BY [Numero Riga]"_s,
                dao::dbOpenSnapshot, 0, {numeroOrigine});
            for (; !rs.Eof(); rs.MoveNext())
                r << QString::number(rs.Fields(0).Value().toDouble()) + u':' + QString::number(rs.Fields(1).Value().toDouble());
            rs.Close();
            return r.join(u' ');
        };
        nuovaOrigine(false, numeroOrigine, {{u"VT0435TC"_s, 10}});
        frmDocumentiVendita *f = c.lettaPrima ? documento(u"IMPEGNO"_s, numeroOrigine) : nullptr;
        if (f)
            c.cambia(f);
        frmDocumentiVendita *d = daImpegno(false, numeroDdt, numeroOrigine);
        ASSERT_NE(d, nullptr);
        varia(d, 1, 12);
        ok(d);
        db.Execute(u"UPDATE [Movimenti Magazzino] SET [Quantità Evasa] = 12 WHERE Numero = ? AND [Tipo documento] = 'I'"_s,
                   dao::dbFailOnError, {numeroOrigine});
        if (!f) {
            f = documento(u"IMPEGNO"_s, numeroOrigine);
            c.cambia(f);
        }
        prompter.clear();
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(prompter.prompts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        f->setModificato(false);
        f->Unload();
        QApplication::processEvents();
        EXPECT_EQ(righe(), c.righe);
        frmDocumentiVendita *g = documento(u"IMPEGNO"_s, numeroOrigine);
        EXPECT_EQ(g->txtAnnota->text(), c.nota);
        g->Unload();
        QApplication::processEvents();
    }
}

// ---------------------------------------------------------------- a random life

namespace {

// The life of the commitments and orders and of what delivers them, folded
// from the rules as the user sees them: a line delivers the row of its
// origin while that row is there (same document typed, same article) and
// releases what the row still has open, at its document's save; a save takes
// back what the document released before and releases it again; a deletion
// takes it back; the origin's rows keep their evaded quantity through its own
// saves; an identity is never given twice under a number.
struct Vita {
    struct RigaOrigine {
        int identita = 0;
        QString articolo;
        double quantita = 0;
        double evasa = 0;
        bool presente = true;
    };
    struct Origine {
        bool ordine = false;
        int numero = 0;
        bool viva = false;
        int prossima = 0;    // the next identity its number gives
        QVector<RigaOrigine> righe;
        QVector<RigaOrigine *> presenti()
        {
            QVector<RigaOrigine *> p;
            for (RigaOrigine &r : righe)
                if (r.presente)
                    p << &r;
            return p;
        }
    };
    enum class Tipo { Ddt, Fattura, Scarico, Carico };
    struct Linea {
        QString articolo;
        double quantita = 0;
        int origine = -1;    // the origin (index) the document was made from; -1 typed by hand
        int identita = -1;
        double rilasciata = 0;
    };
    struct Consegna {
        Tipo tipo = Tipo::Ddt;
        int numero = 0;          // DDT or invoice number
        long movimento = 0;      // its rows' movement (a load's or unload's: N2)
        bool viva = false;
        QVector<Linea> linee;
        bool documento() const { return tipo == Tipo::Ddt || tipo == Tipo::Fattura; }
    };
    QVector<Origine> origini;
    QVector<Consegna> consegne;

    RigaOrigine *riga(const Linea &l)
    {
        if (l.origine < 0 || !origini[l.origine].viva)
            return nullptr;
        for (RigaOrigine &r : origini[l.origine].righe)
            if (r.identita == l.identita)
                return r.presente && r.articolo == l.articolo ? &r : nullptr;
        return nullptr;
    }
    void togli(Consegna &c)
    {
        for (Linea &l : c.linee) {
            if (RigaOrigine *r = riga(l))
                r->evasa = std::max(0.0, r->evasa - l.rilasciata);
            l.rilasciata = 0;
        }
    }
    void evadi(Consegna &c)
    {
        for (Linea &l : c.linee)
            if (RigaOrigine *r = riga(l)) {
                l.rilasciata = std::min(l.quantita, std::max(0.0, r->quantita - r->evasa));
                r->evasa += l.rilasciata;
            }
    }
    RigaOrigine *presente(Origine &o, int identita)
    {
        for (RigaOrigine &r : o.righe)
            if (r.identita == identita)
                return r.presente ? &r : nullptr;
        return nullptr;
    }
    // The rows a window read, saved over the origin as it stands: the message
    // of a refusal (a row of another article than what was delivered, or
    // changed below it), else empty. A row still there keeps its identity and
    // evaded quantity; any other is a row added, which nothing delivers; the
    // rows it does not hold are gone. The rows there follow in the window's
    // order, as they are stored.
    QString salvaLette(int i, const QVector<RigaOrigine> &lette)
    {
        Origine &o = origini[i];
        for (const RigaOrigine &l : lette)
            if (const RigaOrigine *r = presente(o, l.identita)) {
                if (r->evasa != 0 && r->articolo != l.articolo)
                    return TestiDocumenti::SostituzioneEvasa;
                if (r->evasa > l.quantita + 1e-9 && r->quantita != l.quantita)
                    return TestiDocumenti::QuantitaInferioreEvasa;
            }
        QVector<RigaOrigine> salvate;
        for (const RigaOrigine &l : lette) {
            RigaOrigine *r = presente(o, l.identita);
            salvate << (r ? RigaOrigine{r->identita, l.articolo, l.quantita, r->evasa}
                          : RigaOrigine{o.prossima++, l.articolo, l.quantita});
            if (r)
                r->identita = -1;   // replaced by its saved copy
        }
        QVector<RigaOrigine> righe;
        for (RigaOrigine r : std::as_const(o.righe))
            if (r.identita >= 0) {
                r.presente = false;
                righe << r;
            }
        o.righe = righe + salvate;
        o.viva = true;
        return {};
    }
    // Open quantity by article, of the commitments or of the orders.
    QMap<QString, double> aperto(bool ordini) const
    {
        QMap<QString, double> a;
        for (const Origine &o : origini)
            if (o.viva && o.ordine == ordini)
                for (const RigaOrigine &r : o.righe)
                    if (r.presente)
                        a[r.articolo] += r.quantita - r.evasa;
        return a;
    }
    QMap<QString, double> giacenza() const
    {
        QMap<QString, double> g;
        for (const Consegna &c : consegne)
            if (c.viva)
                for (const Linea &l : c.linee)
                    g[l.articolo] += c.tipo == Tipo::Carico ? l.quantita : -l.quantita;
        return g;
    }
};

class VitaDeiDocumenti : public Evasione {
public:
    explicit VitaDeiDocumenti(unsigned seme) : caso(seme) {}

    std::mt19937 caso;
    Vita vita;

    int a_caso(int n) { return int(caso() % unsigned(n)); }
    double quantita() { return 1 + a_caso(12); }
    QString articolo() { return kArticoli[a_caso(int(kArticoli.size()))]; }

    // ---- what the user does

    void creaOrigine(int i)
    {
        Vita::Origine &o = vita.origini[i];
        QVector<std::pair<QString, double>> righe;
        for (int n = 1 + a_caso(3); n > 0; --n)
            righe.append({articolo(), quantita()});
        nuovaOrigine(o.ordine, o.numero, righe);
        o.viva = true;
        for (const auto &[a, q] : righe)
            o.righe.append({o.prossima++, a, q});
    }
    void variaOrigine(int i)
    {
        Vita::Origine &o = vita.origini[i];
        const QVector<Vita::RigaOrigine *> presenti = o.presenti();
        frmDocumentiVendita *f = documento(o.ordine ? u"ORDINE"_s : u"IMPEGNO"_s, o.numero);
        const int scelta = presenti.isEmpty() ? 2 : a_caso(3);
        if (scelta == 0) {
            // Never below what was delivered: the window refuses it.
            const int j = a_caso(int(presenti.size()));
            const double q = std::max(1.0, std::ceil(presenti[j]->evasa)) + a_caso(8);
            varia(f, j, q);
            presenti[j]->quantita = q;
        } else if (scelta == 1 && presenti.size() > 1) {
            const int j = a_caso(int(presenti.size()));
            togli(f, j);
            presenti[j]->presente = false;
        } else {
            const QString a = articolo();
            const double q = quantita();
            aggiungi(f, a, q, true);
            o.righe.append({o.prossima++, a, q});
        }
        ok(f);
    }
    // A window opened on a commitment or order that stays open while the
    // other steps go on, the rows it read.
    struct Tenuta {
        int origine = -1;
        QPointer<frmDocumentiVendita> finestra;
        QVector<Vita::RigaOrigine> lette;
    };
    std::optional<Tenuta> tenuta;

    void tieniOrigine(int i)
    {
        Vita::Origine &o = vita.origini[i];
        tenuta = Tenuta{i, documento(o.ordine ? u"ORDINE"_s : u"IMPEGNO"_s, o.numero), {}};
        for (const Vita::RigaOrigine *r : o.presenti())
            tenuta->lette << *r;
    }
    // The held window's note changed and Ok: another window's stamp asks,
    // and the first button answers "Sì"; a row it would store below or other
    // than what was delivered since it was read is refused, and the window
    // closed unsaved. What happened, for the step's name.
    std::string salvaTenuta()
    {
        const Tenuta t = *std::exchange(tenuta, std::nullopt);
        if (!t.finestra) {
            ADD_FAILURE() << "the held window closed";
            return {};
        }
        const bool viva = vita.origini[t.origine].viva;
        const QString rifiuto = vita.salvaLette(t.origine, t.lette);
        t.finestra->txtAnnota->setText(u"dalla finestra aperta"_s);
        QTest::mouseClick(t.finestra->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        if (!rifiuto.isEmpty()) {
            EXPECT_EQ(prompter.shown.isEmpty() ? QString() : prompter.shown.takeLast().prompt, rifiuto);
        }
        t.finestra->setModificato(false);
        t.finestra->Unload();
        QApplication::processEvents();
        return std::string(viva ? "" : ", stored again") + (prompter.shown.isEmpty() ? "" : ", asked")
               + (rifiuto.isEmpty() ? "" : ", refused");
    }

    void cancellaOrigine(int i)
    {
        Vita::Origine &o = vita.origini[i];
        cancella(documento(o.ordine ? u"ORDINE"_s : u"IMPEGNO"_s, o.numero));
        o.viva = false;
        for (Vita::RigaOrigine &r : o.righe)
            r.presente = false;
    }

    // The lines of a window built from an origin: quantities changed at
    // random, sometimes a line removed.
    void nuovaConsegna(int i, Vita::Tipo tipo, int numero)
    {
        Vita::Consegna c;
        c.tipo = tipo;
        c.numero = numero;
        if (c.documento()) {
            frmDocumentiVendita *f = daImpegno(tipo == Vita::Tipo::Fattura, numero, vita.origini[i].numero);
            ASSERT_NE(f, nullptr);
            // Row 0 holds the references; the commitment's open rows follow.
            for (int r = 1; r < f->lstRigheDoc->count(); ++r) {
                const QString riga = f->RigheDocumento()[r];
                Vita::Linea l{RigaDocumento::Campo(riga, Colonna::Codice), RigaDocumento::Valore(riga, Colonna::Quantita), i,
                              int(RigaDocumento::Valore(riga, Colonna::RigaOrim))};
                if (a_caso(3) == 0) {
                    l.quantita = quantita();
                    varia(f, r, l.quantita);
                }
                c.linee.append(l);
            }
            if (c.linee.size() > 1 && a_caso(4) == 0) {
                const int r = a_caso(int(c.linee.size()));
                togli(f, r + 1);
                c.linee.removeAt(r);
            }
            ok(f);
            c.movimento = long(valore(u"SELECT [Numero Movimento] FROM [Movimenti Magazzino] WHERE Numero = ? AND "
                                      "[Tipo documento] = ?"_s,
                                      {numero, tipo == Vita::Tipo::Fattura ? u"F"_s : u"D"_s}));
        } else {
            frmMovimentiMagazzino *f = evasioneDa(tipo == Vita::Tipo::Carico, vita.origini[i].numero);
            ASSERT_NE(f, nullptr);
            c.movimento = f->txtNumReg->text().toLong();
            for (int r = 0; r < f->lstMovimenti->count(); ++r) {
                const warehouse::RigaMovimento m = warehouse::LeggiRiga(f->lstMovimenti->item(r)->text());
                Vita::Linea l{m.articolo.trimmed(), m.quantita, i, m.rigaOrigine};
                if (a_caso(3) == 0) {
                    l.quantita = quantita();
                    variaMovimento(f, r, l.quantita);
                }
                c.linee.append(l);
            }
            QTest::mouseClick(f->cmdOk, Qt::LeftButton);
            QApplication::processEvents();
        }
        c.viva = true;
        vita.evadi(c);
        vita.consegne.append(c);
    }
    void variaConsegna(Vita::Consegna &c)
    {
        // What it released goes back first: a line removed releases nothing more.
        vita.togli(c);
        const int scelta = a_caso(4);
        if (c.documento()) {
            frmDocumentiVendita *f = documento(c.tipo == Vita::Tipo::Fattura ? u"FATTURA"_s : u"DDT"_s, c.numero);
            if (scelta == 0 && !c.linee.isEmpty()) {
                const int r = a_caso(int(c.linee.size()));
                c.linee[r].quantita = quantita();
                varia(f, r + 1, c.linee[r].quantita);
            } else if (scelta == 1 && c.linee.size() > 1) {
                const int r = a_caso(int(c.linee.size()));
                togli(f, r + 1);
                c.linee.removeAt(r);
            } else if (scelta == 2) {
                const QString a = articolo();
                const double q = quantita();
                aggiungi(f, a, q, false);
                c.linee.append({a, q});
            }
            ok(f);
        } else {
            frmMovimentiMagazzino *f = movimento(c.movimento);
            // A movement of no quantity is refused by its causal: one line at least delivers.
            const int tolta = scelta == 1 && c.linee.size() > 1 ? a_caso(int(c.linee.size())) : -1;
            double totale = 0;
            for (int r = 0; r < c.linee.size(); ++r)
                totale += r == tolta ? 0 : c.linee[r].quantita;
            if (totale == 0) {
                c.linee[0].quantita = quantita();
                variaMovimento(f, 0, c.linee[0].quantita);
            } else if (scelta == 0 && !c.linee.isEmpty()) {
                const int r = a_caso(int(c.linee.size()));
                c.linee[r].quantita = quantita();
                variaMovimento(f, r, c.linee[r].quantita);
            } else if (tolta >= 0) {
                const int r = tolta;
                f->lstMovimenti->setCurrentRow(r);
                QTest::mouseClick(f->cmdCanc, Qt::LeftButton);
                c.linee.removeAt(r);
            }
            QTest::mouseClick(f->cmdOk, Qt::LeftButton);
            QApplication::processEvents();
            chiudi(f);
        }
        vita.evadi(c);
        // Its evasion is made again after the others'.
        Vita::Consegna spostata = c;
        vita.consegne.erase(vita.consegne.begin() + (&c - vita.consegne.data()));
        vita.consegne.append(spostata);
    }
    void cancellaConsegna(Vita::Consegna &c)
    {
        if (c.documento()) {
            cancella(documento(c.tipo == Vita::Tipo::Fattura ? u"FATTURA"_s : u"DDT"_s, c.numero));
        } else {
            frmMovimentiMagazzino *f = movimento(c.movimento);
            prompter.answer(forms::vbYes);
            QTest::mouseClick(f->cmdCancella, Qt::LeftButton);
            QApplication::processEvents();
            chiudi(f);
        }
        vita.togli(c);
        c.viva = false;
    }

    // One step at random among those the documents allow; its name.
    std::string passo()
    {
        QVector<int> morte, vive;
        for (int i = 0; i < vita.origini.size(); ++i)
            (vita.origini[i].viva ? vive : morte) << i;
        QVector<int> consegne;
        for (int i = 0; i < vita.consegne.size(); ++i)
            if (vita.consegne[i].viva)
                consegne << i;
        for (;;) {
            switch (a_caso(8)) {
            case 0:
                if (morte.isEmpty())
                    break;
                {
                    const int i = morte[a_caso(int(morte.size()))];
                    creaOrigine(i);
                    return "origin " + std::to_string(vita.origini[i].numero) + " typed";
                }
            case 1:
                if (vive.isEmpty())
                    break;
                {
                    const int i = vive[a_caso(int(vive.size()))];
                    variaOrigine(i);
                    return "origin " + std::to_string(vita.origini[i].numero) + " changed";
                }
            case 2:
                if (vive.isEmpty() || a_caso(2) == 0)
                    break;
                {
                    const int i = vive[a_caso(int(vive.size()))];
                    cancellaOrigine(i);
                    return "origin " + std::to_string(vita.origini[i].numero) + " deleted";
                }
            case 3: {
                if (vive.isEmpty() || consegne.size() >= 6)
                    break;
                const int i = vive[a_caso(int(vive.size()))];
                Vita::Tipo tipo = Vita::Tipo::Carico;
                int numero = 0;
                if (!vita.origini[i].ordine) {
                    tipo = Vita::Tipo(a_caso(3));
                    // A number that no document of its kind holds now, one deleted perhaps.
                    const int base = tipo == Vita::Tipo::Fattura ? 960 : 60;
                    for (int n = base; n < base + 8 && numero == 0; ++n)
                        if (std::none_of(vita.consegne.cbegin(), vita.consegne.cend(), [&](const Vita::Consegna &c) {
                                return c.viva && c.tipo == tipo && c.numero == n;
                            }))
                            numero = n;
                    // "D.d.T. da impegno" and "Fattura da impegno" need a row still open.
                    bool aperta = false;
                    for (const Vita::RigaOrigine &r : vita.origini[i].righe)
                        aperta = aperta || (r.presente && r.quantita > r.evasa);
                    if (tipo != Vita::Tipo::Scarico && !aperta)
                        break;
                }
                nuovaConsegna(i, tipo, numero);
                return "delivery from " + std::to_string(vita.origini[i].numero);
            }
            case 4:
                if (consegne.isEmpty())
                    break;
                {
                    Vita::Consegna &c = vita.consegne[consegne[a_caso(int(consegne.size()))]];
                    const std::string nome = "delivery " + std::to_string(c.numero) + '/' + std::to_string(c.movimento);
                    variaConsegna(c);
                    return nome + " saved again";
                }
            case 5:
                if (consegne.isEmpty())
                    break;
                {
                    Vita::Consegna &c = vita.consegne[consegne[a_caso(int(consegne.size()))]];
                    cancellaConsegna(c);
                    return "delivery " + std::to_string(c.numero) + '/' + std::to_string(c.movimento) + " deleted";
                }
            case 6:
                if (vive.isEmpty() || tenuta)
                    break;
                {
                    const int i = vive[a_caso(int(vive.size()))];
                    tieniOrigine(i);
                    return "origin " + std::to_string(vita.origini[i].numero) + " held in a window";
                }
            case 7:
                if (!tenuta)
                    break;
                {
                    const std::string nome = "origin " + std::to_string(vita.origini[tenuta->origine].numero)
                                             + " saved from the window that held it";
                    return nome + salvaTenuta();
                }
            }
        }
    }

    // ---- the archive against the fold

    void verificaVita()
    {
        for (const Vita::Origine &o : vita.origini) {
            QMap<int, double> attese, evase;
            for (const Vita::RigaOrigine &r : o.righe)
                if (r.presente)
                    attese[r.identita] = r.evasa;
            dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
                u"SELECT [Numero Riga], [Numero Orim], [Serie Orim], [Riga Orim], [Quantità Evasa] FROM [Movimenti Magazzino] "
                "WHERE Numero = ? AND [Tipo documento] = ?"_s,
                dao::dbOpenSnapshot, 0, {o.numero, o.ordine ? u"O"_s : u"I"_s});
            for (; !rs.Eof(); rs.MoveNext())
                evase[FunzioniComuni::IdentitaRigaOrdine(o.numero, QString(), rs(u"Numero Riga"_s).Value().toInt(),
                                                         rs(u"Numero Orim"_s).Value().toLongLong(),
                                                         rs(u"Serie Orim"_s).Value().toString(), rs(u"Riga Orim"_s).Value().toInt())] =
                    std::round(rs(u"Quantità Evasa"_s).Value().toDouble() * 1e6) / 1e6;
            rs.Close();
            EXPECT_EQ(evase, attese) << "evaded quantities of " << o.numero;
            if (qEnvironmentVariableIsSet("KN_VITA_TRACCIA")) {
                std::cerr << "  " << o.numero << (o.viva ? "" : " (deleted)") << ':';
                for (const Vita::RigaOrigine &r : o.righe)
                    std::cerr << ' ' << r.identita << '=' << r.articolo.toStdString() << ' ' << r.quantita << '/' << r.evasa
                              << (r.presente ? "" : "x") << "[" << evase.value(r.identita, -1) << "]";
                std::cerr << '\n';
            }
        }
        if (qEnvironmentVariableIsSet("KN_VITA_TRACCIA"))
            for (const Vita::Consegna &c : vita.consegne)
                if (c.viva) {
                    std::cerr << "  delivery " << int(c.tipo) << ' ' << c.numero << '/' << c.movimento << ':';
                    for (const Vita::Linea &l : c.linee)
                        std::cerr << ' ' << l.articolo.toStdString() << ' ' << l.quantita << " o" << l.origine << " i" << l.identita
                                  << " r" << l.rilasciata;
                    std::cerr << '\n';
                }
        const QMap<QString, double> impegnato = vita.aperto(false), ordinato = vita.aperto(true), giacenza = vita.giacenza();
        QSet<long> vive;
        for (const Vita::Consegna &c : vita.consegne) {
            if (c.viva) {
                vive.insert(c.movimento + 1);
                continue;
            }
            // No row of a deleted document stays.
            if (c.documento() && std::none_of(vita.consegne.cbegin(), vita.consegne.cend(), [&](const Vita::Consegna &v) {
                    return v.viva && v.tipo == c.tipo && v.numero == c.numero;
                })) {
                EXPECT_EQ(valore(u"SELECT Count(*) FROM [Movimenti Magazzino] WHERE Numero = ?"_s, {c.numero}), 0)
                    << "rows of deleted document " << c.numero;
            }
            EXPECT_EQ(valore(u"SELECT Count(*) FROM [Movimenti Magazzino] WHERE [Numero Movimento] IN (?, ?)"_s,
                             {qint64(c.movimento), qint64(c.movimento + 1)}),
                      0)
                << "rows of the deleted movement " << c.movimento;
        }
        for (const QString &a : kArticoli) {
            EXPECT_NEAR(valore(u"SELECT [Quantità Impegnato] FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s, {a})
                            - impegnatoIniziale[a],
                        impegnato.value(a), 1e-6)
                << a.toStdString() << " committed";
            EXPECT_NEAR(valore(u"SELECT [Quantità Ordinato] FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s, {a})
                            - ordinatoIniziale[a],
                        ordinato.value(a), 1e-6)
                << a.toStdString() << " ordered";
            EXPECT_NEAR(FunzioniComuni::GiacenzaArticolo(a) - giacenzaIniziale[a], giacenza.value(a), 1e-6)
                << a.toStdString() << " on hand";
        }
        invarianti->verifica(vive);
        EXPECT_EQ(FunzioniComuni::Contesto().WsAzienda.transactionLevel(), 0);
    }

    void vivi(int passi)
    {
        for (const QString &a : kArticoli) {
            impegnatoIniziale[a] = valore(u"SELECT [Quantità Impegnato] FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s, {a});
            ordinatoIniziale[a] = valore(u"SELECT [Quantità Ordinato] FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s, {a});
            giacenzaIniziale[a] = FunzioniComuni::GiacenzaArticolo(a);
        }
        invarianti.emplace(kArticoli);
        for (const auto &[ordine, numero] : {std::pair{false, 310}, {false, 311}, {true, 410}}) {
            Vita::Origine o;
            o.ordine = ordine;
            o.numero = numero;
            vita.origini.append(o);
        }
        for (int n = 1; n <= passi; ++n) {
            prompter.clear();
            const std::string nome = passo();
            SCOPED_TRACE("step " + std::to_string(n) + ": " + nome);
            if (qEnvironmentVariableIsSet("KN_VITA_TRACCIA"))
                std::cerr << "step " << n << ": " << nome << '\n';
            Invarianti::soloDomande(prompter);
            verificaVita();
            if (::testing::Test::HasFailure())
                return;
        }
    }
    void TestBody() override {}

    QMap<QString, double> impegnatoIniziale, ordinatoIniziale;
};

// Seeds and steps: KN_VITA_SEMI ("1,2,3" or a count from 1) and KN_VITA_PASSI;
// a couple of short lives by default.
QVector<unsigned> semiVita()
{
    const QString semi = qEnvironmentVariable("KN_VITA_SEMI");
    QVector<unsigned> v;
    if (semi.contains(u','))
        for (const QString &s : semi.split(u',', Qt::SkipEmptyParts))
            v << s.trimmed().toUInt();
    else
        for (unsigned s = 1; s <= (semi.isEmpty() ? 2u : semi.toUInt()); ++s)
            v << s;
    return v;
}

} // namespace

TEST(VitaDeiDocumenti, ARandomLifeKeepsEvasionsStockAndRowsToTheFold)
{
    const int passi = qEnvironmentVariableIsSet("KN_VITA_PASSI") ? qEnvironmentVariableIntValue("KN_VITA_PASSI") : 25;
    for (const unsigned seme : semiVita()) {
        SCOPED_TRACE("seed " + std::to_string(seme));
        VitaDeiDocumenti vita(seme);
        vita.vivi(passi);
        if (::testing::Test::HasFailure())
            return;
    }
}

// ---- the value on order

// An order's (a commitment's) life at prices of its own, the same article
// ordered from a supplier and committed to a customer under the same number:
// 200 x 0,25 loaded (unloaded) 50, the row changed to 150 x 0,27, then "Tutto
// evaso" in the lot variation and back to 50, the load deleted, loaded again
// whole, the document deleted. At each step the value on order is the open
// quantity at the row's own price, nothing when nothing is open; the other
// kind's value does not move; the loads go into the stock at their own value.
TEST_F(Evasione, TheValueOnOrderIsTheOpenPartAtTheRowsOwnPrice)
{
    const QString articolo = u"VT0435TC"_s;
    constexpr int kNumero = 300;
    const auto figure = [&] {
        QStringList r;
        for (const char16_t *campo : {u"Quantità Ordinato", u"Valore Ordinato", u"Quantità Impegnato", u"Valore Impegnato",
                                      u"Valore Carichi", u"Valore Scarichi"})
            r << QString::number(valore(u"SELECT Nz(["_s + QString::fromUtf16(campo)
                                            + u"], 0) FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s,
                                        {articolo}),
                                 'f', 2);
        return r;
    };
    QStringList iniziali;
    // "ordered quantity, ordered value, committed quantity, committed value, loads' value, unloads' value" moved since the start.
    const auto mosse = [&] {
        const QStringList ora = figure();
        QStringList r;
        for (int i = 0; i < ora.size(); ++i)
            r << QString::number(ora[i].toDouble() - iniziali[i].toDouble(), 'f', 2);
        return r.join(u' ');
    };
    const auto varLotti = [&](bool ordine, const std::function<void(frmVarLotti *)> &cambia) {
        frmVarLotti *f = FinestraDaMenu<frmVarLotti>(kestro().Voce(u"mnuVariazioneLotti"_s));
        ASSERT_NE(f, nullptr);
        f->cmbTipo->setCurrentIndex(ordine ? 0 : 1);
        f->txtNumeroDoc->setText(QString::number(kNumero));
        f->lstLotti->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(f->lstLotti->count(), 1);
        cambia(f);
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        EXPECT_EQ(f->lstLotti->count(), 0) << "confirmed";
        f->Unload();
        QApplication::processEvents();
    };
    // Loaded (unloaded) `quantita` of the row from its window; the movement's number.
    const auto evadi = [&](bool ordine, double quantita) {
        frmMovimentiMagazzino *f = evasioneDa(ordine, kNumero);
        EXPECT_NE(f, nullptr);
        const long numero = f->txtNumReg->text().toLong();
        variaMovimento(f, 0, quantita);
        QTest::mouseClick(f->cmdOk, Qt::LeftButton);
        QApplication::processEvents();
        return numero;
    };

    for (const bool ordine : {true, false}) {
        SCOPED_TRACE(ordine ? "supplier order" : "customer commitment");
        iniziali = figure();
        const auto atteso = [ordine](const char *quantita, const char *valoreAperto, const char *caricato) {
            const QString q = QString::fromLatin1(quantita), v = QString::fromLatin1(valoreAperto);
            return (ordine ? QStringList{q, v, u"0.00"_s, u"0.00"_s} : QStringList{u"0.00"_s, u"0.00"_s, q, v})
                .join(u' ')
                + u' ' + (ordine ? QString::fromLatin1(caricato) + u" 0.00"_s : u"0.00 "_s + QString::fromLatin1(caricato));
        };
        frmDocumentiVendita *o = digitaOrigine(ordine, kNumero, {});
        RigaDocumento r = RigaArticolo(articolo, 200, 0.25);
        r[Colonna::DataEvasione] = u"28/02/2003"_s;
        o->setRigheDocumento({r.Linea()});
        o->Calcola_Tabella_Iva();
        o->Calcola_Totali_Doc();
        ok(o);
        EXPECT_EQ(mosse(), atteso("200.00", "50.00", "0.00"));

        const long primo = evadi(ordine, 50);
        EXPECT_EQ(mosse(), atteso("150.00", "37.50", "12.50"));

        // 150 at 0,27, 50 of them delivered: 100 open at 0,27.
        frmDocumentiVendita *c = documento(ordine ? u"ORDINE"_s : u"IMPEGNO"_s, kNumero);
        c->lstRigheDoc->setCurrentRow(0);
        QTest::mouseDClick(c->lstRigheDoc->viewport(), Qt::LeftButton, {},
                           c->lstRigheDoc->visualItemRect(c->lstRigheDoc->item(0)).center());
        c->txtQuantita->setText(u"150"_s);
        c->txtPrezzoUnitario->setText(u"0,27"_s);
        QTest::mouseClick(c->cmdVar, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(RigaDocumento::Campo(c->RigheDocumento()[0], Colonna::Importo), u"40,50"_s);
        ok(c);
        EXPECT_EQ(mosse(), atteso("100.00", "27.00", "12.50"));
        // Saved again as it stands: nothing moves.
        ok(documento(ordine ? u"ORDINE"_s : u"IMPEGNO"_s, kNumero));
        EXPECT_EQ(mosse(), atteso("100.00", "27.00", "12.50"));

        varLotti(ordine, [](frmVarLotti *f) { QTest::mouseClick(f->cmdTuttoEvaso, Qt::LeftButton); });
        EXPECT_EQ(mosse(), atteso("0.00", "0.00", "12.50"));
        varLotti(ordine, [](frmVarLotti *f) {
            f->lstLotti->setCurrentRow(0);
            f->lstLotti_DblClick();
            f->txtQuantitaEvasa->setText(u"50"_s);
            QTest::mouseClick(f->cmdVar, Qt::LeftButton);
        });
        EXPECT_EQ(mosse(), atteso("100.00", "27.00", "12.50"));

        // The load gone gives back what its evasion stands for at the row's price.
        ASSERT_TRUE(warehouse::CancellaMovimento(primo, 1, u"Movimenti di magazzino"_s));
        EXPECT_EQ(mosse(), atteso("150.00", "40.50", "0.00"));
        evadi(ordine, 150);
        EXPECT_EQ(mosse(), atteso("0.00", "0.00", "40.50"));

        cancella(documento(ordine ? u"ORDINE"_s : u"IMPEGNO"_s, kNumero));
        EXPECT_EQ(mosse(), atteso("0.00", "0.00", "40.50"));
        Invarianti::soloDomande(prompter);
        prompter.clear();
    }
}

// What a row of an order (a commitment) no longer on file leaves: the
// evasion rows of its load, its repricing, "Tutto evaso", and the movement
// that compensates them, together nothing on order. Order 300: 200 x 0,25
// and 10 x 1, loaded 50 and 4; the first row changed to 150 x 0,27, the
// second removed, "Tutto evaso", the order deleted. Each movement they are
// in, opened in "Movimenti di magazzino", is refused in words when deleted
// or changed, and no figure moves; the load itself can go, and takes them
// with it: still nothing on order.
TEST_F(Evasione, TheRowsAnOrderRowGoneLeftAreNeitherChangedNorDeletedByHand)
{
    constexpr int kNumero = 300;
    const auto figure = [&] {
        QStringList r;
        for (const QString &articolo : kArticoli)
            for (const char16_t *campo : {u"Quantità Ordinato", u"Valore Ordinato", u"Quantità Impegnato", u"Valore Impegnato",
                                          u"Quantità Carichi", u"Quantità Scarichi"})
                r << QString::number(valore(u"SELECT Nz(["_s + QString::fromUtf16(campo)
                                                + u"], 0) FROM [Contabile Articoli] WHERE [Codice Articolo] = ?"_s,
                                            {articolo}),
                                     'f', 2);
        return r.join(u' ');
    };
    const auto numeri = [](const QString &dove, const QVector<vb::Variant> &parametri) {
        QVector<long> n;
        dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT DISTINCT [Numero Movimento] FROM [Movimenti Magazzino] WHERE "_s + dove + u" ORDER BY 1"_s,
            dao::dbOpenSnapshot, 0, parametri);
        for (; !rs.Eof(); rs.MoveNext())
            n << long(rs.Fields(0).Value().toLongLong());
        rs.Close();
        return n;
    };
    const QString rifiuto = u"Movimento dell'evasione di un rigo dell'ordine o dell'impegno n. 300 non più in archivio: con i "
                            "movimenti che lo compensano non lascia nulla in ordinato o impegnato, e variarlo o cancellarlo li "
                            "muoverebbe senza alcun ordine o impegno.\rIl movimento non si può variare né cancellare."_s;
    // Each movement opened, deleted ("Sì") and refused; one changed and refused too.
    const auto rifiutati = [&](const QVector<long> &movimenti) {
        const QString prima = figure();
        const long righe = long(valore(u"SELECT Count(*) FROM [Movimenti Magazzino]"_s, {}));
        for (const long n : movimenti) {
            SCOPED_TRACE(n);
            prompter.clear();
            frmMovimentiMagazzino *f = movimento(n);
            ASSERT_GT(f->lstMovimenti->count(), 0);
            rispondi(forms::vbYes);
            QTest::mouseClick(f->cmdCancella, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(prompter.shown.size(), 2u) << prompter.prompts().join(u" / "_s).toStdString();
            EXPECT_TRUE(Messaggio(prompter, 1, rifiuto, forms::vbExclamation, f->Caption()));
            if (n == movimenti.first()) {
                prompter.clear();
                variaMovimento(f, 0, 1);
                QTest::mouseClick(f->cmdOk, Qt::LeftButton);
                QApplication::processEvents();
                EXPECT_TRUE(Messaggio(prompter, 0, rifiuto, forms::vbExclamation, f->Caption()));
            }
            chiudi(f);
        }
        EXPECT_EQ(figure(), prima);
        EXPECT_EQ(long(valore(u"SELECT Count(*) FROM [Movimenti Magazzino]"_s, {})), righe);
    };

    for (const bool ordine : {true, false}) {
        SCOPED_TRACE(ordine ? "supplier order" : "customer commitment");
        const QString iniziali = figure();
        frmDocumentiVendita *o = digitaOrigine(ordine, kNumero, {});
        RigaDocumento r0 = RigaArticolo(kArticoli[0], 200, 0.25), r1 = RigaArticolo(kArticoli[1], 10, 1);
        r0[Colonna::DataEvasione] = r1[Colonna::DataEvasione] = u"28/02/2003"_s;
        o->setRigheDocumento({r0.Linea(), r1.Linea()});
        o->Calcola_Tabella_Iva();
        o->Calcola_Totali_Doc();
        ok(o);
        frmMovimentiMagazzino *m = evasioneDa(ordine, kNumero);
        ASSERT_NE(m, nullptr);
        const long carico = m->txtNumReg->text().toLong();
        ASSERT_EQ(m->lstMovimenti->count(), 2);
        variaMovimento(m, 0, 50);
        variaMovimento(m, 1, 4);
        QTest::mouseClick(m->cmdOk, Qt::LeftButton);
        QApplication::processEvents();

        // The first row at another price, the second removed: its evasion
        // compensated while the order stays.
        frmDocumentiVendita *c = documento(ordine ? u"ORDINE"_s : u"IMPEGNO"_s, kNumero);
        c->lstRigheDoc->setCurrentRow(0);
        QTest::mouseDClick(c->lstRigheDoc->viewport(), Qt::LeftButton, {},
                           c->lstRigheDoc->visualItemRect(c->lstRigheDoc->item(0)).center());
        c->txtQuantita->setText(u"150"_s);
        c->txtPrezzoUnitario->setText(u"0,27"_s);
        QTest::mouseClick(c->cmdVar, Qt::LeftButton);
        QApplication::processEvents();
        togli(c, 1);
        ok(c);
        const QVector<long> compensazione = numeri(u"Numero = ? AND [Tipo documento] = 'M' AND [Causale Magazzino] = ?"_s,
                                                   {kNumero, ordine ? u"005"_s : u"006"_s});
        ASSERT_EQ(compensazione.size(), 1);
        rifiutati(compensazione);

        frmVarLotti *v = FinestraDaMenu<frmVarLotti>(kestro().Voce(u"mnuVariazioneLotti"_s));
        ASSERT_NE(v, nullptr);
        v->cmbTipo->setCurrentIndex(ordine ? 0 : 1);
        v->txtNumeroDoc->setText(QString::number(kNumero));
        v->lstLotti->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::mouseClick(v->cmdTuttoEvaso, Qt::LeftButton);
        QTest::mouseClick(v->cmdOk, Qt::LeftButton);
        v->Unload();
        QApplication::processEvents();

        cancella(documento(ordine ? u"ORDINE"_s : u"IMPEGNO"_s, kNumero));
        prompter.clear();
        const QString cancellato = figure();
        const QVector<long> lasciati = numeri(u"[Numero Movimento] > ? AND [Tipo documento] = 'M'"_s, {qint64(carico)});
        ASSERT_GE(lasciati.size(), 5) << "the load's evasion, the repricing pair, \"Tutto evaso\", the compensations";
        rifiutati(lasciati);

        // The load taken back takes back what it delivered: nothing on order.
        prompter.clear();
        frmMovimentiMagazzino *f = movimento(carico);
        rispondi(forms::vbYes);
        QTest::mouseClick(f->cmdCancella, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(prompter.shown.size(), 1u) << prompter.prompts().join(u" / "_s).toStdString();
        chiudi(f);
        EXPECT_EQ(figure(), iniziali);
        EXPECT_EQ(cancellato.section(u' ', 0, 3) + u' ' + cancellato.section(u' ', 6, 9),
                  iniziali.section(u' ', 0, 3) + u' ' + iniziali.section(u' ', 6, 9))
            << "nothing on order or committed once the order was deleted";
        prompter.clear();
    }
}
