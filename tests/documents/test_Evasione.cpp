// The evasion of a commitment or a supplier order followed through the life
// of what delivers it, driven as the user drives the windows: a transport
// document made with "D.d.T. da impegno", an unload made with "Scarico da
// impegno", a load made with "Carico da ordine"; each saved, changed (a
// quantity, a row removed, a row added), saved again and deleted, with the
// commitment or the order changed or deleted in between. After every step the
// evaded quantities, the committed or ordered stock and the stock on hand are
// what a fold of the rows still there gives, and each document's evasion rows
// what that fold gave at its last save.
#include "Generazione.h"
#include "Magazzino.h"
#include "RigaDocumento.h"
#include "RigaMovimento.h"
#include "fixture.h"
#include "support/FinestraDaMenu.h"
#include "frmMovimentiMagazzino.h"
#include "FunzioniComuniEvasione.h"
#include "support/RigheDocumento.h"
#include <QListWidget>
#include <QPushButton>
#include <functional>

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
        frmDocumentiVendita *f = documento(modello.ordine ? u"ORDINE"_s : u"IMPEGNO"_s, numeroOrigine);
        f->txtDataDoc->setText(u"10/01/2003"_s);
        f->txtCodiceCausale->setText(modello.ordine ? u"005"_s : u"006"_s);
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
            modello.righe.append({articolo, quantita});
        }
        f->setRigheDocumento(linee);
        f->Calcola_Tabella_Iva();
        f->Calcola_Totali_Doc();
        ok(f);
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
    void ddtDaImpegno(const QMap<int, double> &quantita)
    {
        documents::LineaPiano l;
        l.numero = QString::number(numeroDdt).rightJustified(6);
        l.serie = u" "_s;
        l.data = u"31/01/2003"_s;
        l.numeroOrigine = QString::number(numeroOrigine).rightJustified(6);
        l.serieOrigine = u" "_s;
        l.dataOrigine = u"10/01/2003"_s;
        l.causale = u"003"_s;
        l.descrizioneCausale = u"D.D.T. DI VENDITA"_s;
        l.tipoRiferimenti = u"RIFERIMENTI INTERNI"_s;
        piano = {l};
        forms::QuandoModale(u"frmEvasioneImpegni"_s, [](forms::Form *d) {
            VariabiliGlobali::RisultatoGenerazione = 1;
            d->Unload();
        });
        kestro().AggiornaVoci();
        frmDocumentiVendita *f = daMenu(u"mnuDDTImpegno"_s);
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
    void evasioneMagazzino(const QMap<int, double> &quantita)
    {
        frmMovimentiMagazzino *f = movimenti(modello.ordine ? u"mnuCaricoOrdine"_s : u"mnuScaricoImpegno"_s);
        ASSERT_NE(f, nullptr);
        entra(f->txtNumeroOrdine);
        f->txtNumeroOrdine->setText(QString::number(numeroOrigine));
        entra(f->txtCodiceCausale);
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
    frmMovimentiMagazzino *movimento()
    {
        frmMovimentiMagazzino *f = movimenti(u"mnuMovimentiMagazzino"_s);
        entra(f->txtNumReg);
        f->txtNumReg->selectAll();
        QTest::keyClicks(f->txtNumReg, QString::number(numeroEvasione));
        entra(f->txtDataRegistrazione);
        return f;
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
        EXPECT_EQ(evase, a.evasa) << "evaded quantities";
        for (const QString &articolo : kArticoli) {
            EXPECT_DOUBLE_EQ(aperto(articolo) - apertoIniziale[articolo], a.aperto.value(articolo)) << articolo.toStdString() << " still open";
            EXPECT_DOUBLE_EQ(FunzioniComuni::GiacenzaArticolo(articolo) - giacenzaIniziale[articolo], a.giacenza.value(articolo))
                << articolo.toStdString() << " on hand";
        }
        // A document gone leaves no evasion row behind.
        for (const QString &documento : {u"DDT"_s, u"movimento"_s}) {
            if (documento == u"movimento"_s ? numeroEvasione != 0 : movimentoDdt != 0) {
                EXPECT_EQ(evasioni(documento), modello.evasioni.value(documento)) << documento.toStdString() << " evasion rows";
            }
        }
        EXPECT_EQ(FunzioniComuni::Contesto().WsAzienda.transactionLevel(), 0);
    }

    void rispondi(int risposta) { prompter.answer(risposta); }

    QVector<documents::LineaPiano> piano;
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
        origine({{u"VT0435TC"_s, 10}, {u"VT0550TC"_s, 5}});
        verifica();
        for (const Passo &p : c.passi) {
            SCOPED_TRACE(p.nome);
            prompter.clear();
            p.fai(*this);
            ASSERT_NO_FATAL_FAILURE(verifica());
            // Nothing told but the questions of a deletion.
            for (const auto &m : prompter.shown)
                EXPECT_TRUE(m.style & forms::vbQuestion) << m.prompt.toStdString();
        }
    }
}
