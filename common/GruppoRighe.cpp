#include "GruppoRighe.h"
#include "Contesto.h"
#include "modRete.h"

namespace FunzioniComuni {

using namespace Qt::Literals::StringLiterals;

const Gruppo &GruppoCentri()
{
    static const Gruppo g{u"Centri di Lavoro"_s, u"Codice Centro"_s, u"Numero Lavorazione"_s, 0};
    return g;
}

const Gruppo &GruppoSchede()
{
    static const Gruppo g{u"Schede di Lavorazione"_s, u"Codice Scheda"_s, u"Numero Riga"_s, 0};
    return g;
}

const Gruppo &GruppoDistinte()
{
    static const Gruppo g{u"Distinte basi"_s, u"Codice distinta"_s, u"Numero Riga"_s, 1};
    return g;
}

const Gruppo &GruppoProvvigioni()
{
    static const Gruppo g{u"Provvigioni Righe"_s, u"Numero Provvigione"_s, u"Numero Riga"_s, 0};
    return g;
}

GruppoRighe::GruppoRighe(Gruppo gruppo) : g_(std::move(gruppo))
{
    rs_ = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(g_.tabella, dao::dbOpenTable);
    rs_.Index(u"PrimaryKey"_s);
}

GruppoRighe::~GruppoRighe()
{
    try {
        if (rs_.isOpen())
            rs_.Close();
    } catch (...) {
        // released with its handle
    }
}

bool GruppoRighe::cerca(const vb::Variant &codice, int numero)
{
    rs_.Seek(u"="_s, {codice, numero});
    return !rs_.NoMatch();
}

bool GruppoRighe::Esiste(const vb::Variant &codice)
{
    const bool c = cerca(codice, g_.primo);
    modRete::RilasciaBlocchiDB();
    return c;
}

QString IstruzioneRighe(const Gruppo &g)
{
    return u"SELECT * FROM [%1] WHERE [%2] = ? ORDER BY [%3]"_s.arg(g.tabella, g.campoCodice, g.campoNumero);
}

GruppoRighe::Tenuto GruppoRighe::tenuto(const vb::Variant &codice) const
{
    return {codice.toString().trimmed(), modRete::ContenutoDi(IstruzioneRighe(g_), {codice})};
}

int GruppoRighe::Carica(const vb::Variant &codice, long hwnd, const std::function<void(dao::Recordset &, int)> &leggi)
{
    // A load that stamps reads and stamps in one transaction: the rows
    // stamped are the rows read, and no save of another station comes
    // between them, nor (inside the caller's transaction) between them and
    // the header the window read before. Without stamps the numbers and the
    // rows are one read: a save of another station cannot come between them
    // and end the rows at a number it took away.
    std::optional<modRete::Transazione> lettura;
    std::optional<dao::ReadTogether> insieme;
    if (hwnd != 0) {
        tenuto_.reset();
        modRete::RilasciaBlocchiDB();   // no read of this station's holds the file while it waits
        lettura.emplace();
    } else {
        insieme.emplace(FunzioniComuni::Contesto().DbAzienda);
    }
    QVector<qint64> numeri;
    {
        dao::Recordset n = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(
            u"SELECT [%3] FROM [%1] WHERE [%2] = ? ORDER BY [%3]"_s.arg(g_.tabella, g_.campoCodice, g_.campoNumero),
            dao::dbOpenSnapshot, 0, {codice});
        for (; !n.Eof(); n.MoveNext())
            numeri << n(g_.campoNumero).Value().toLongLong();
        n.Close();
    }
    int n = 0;
    for (;; ++n) {
        if (n >= numeri.size() || !cerca(codice, int(numeri[n])))
            break;
        leggi(rs_, n);
        if (hwnd != 0)
            modRete::MarcaRecord(rs_, hwnd);
    }
    if (lettura) {
        // What the window now holds: its next save compares the stored group with it.
        tenuto_ = tenuto(codice);
        lettura->Conferma();
    }
    insieme.reset();
    modRete::RilasciaBlocchiDB();
    return n;
}

bool GruppoRighe::Salva(const vb::Variant &codice, int righe, long hwnd,
                        const std::function<void(dao::Recordset &, int)> &scrivi, const std::function<bool()> &consenti)
{
    modRete::ScritturaMarcata marca(hwnd);
    bool scritto = false, rifiutata = false;
    try {
        scritto = marca.Esegui([&] {
            if (hwnd != 0) {
                // The group as it stands once the write has the file: every
                // row's stamp (the header's row may be missing), and every
                // field against what this window holds.
                Tenuto ora{codice.toString().trimmed(), {}};
                bool altrui = false;
                dao::Recordset rs = FunzioniComuni::Contesto().DbAzienda.OpenRecordset(IstruzioneRighe(g_), dao::dbOpenSnapshot, 0,
                                                                                        {codice});
                for (; !rs.Eof(); rs.MoveNext()) {
                    altrui = altrui || marca.MarcaAltrui(rs);
                    ora.contenuto += modRete::ContenutoRecord(rs);
                }
                rs.Close();
                // A group no longer stored (deleted since) has nothing to overwrite.
                const bool cambiato = !ora.contenuto.isEmpty() && tenuto_
                                      && tenuto_->codice.compare(ora.codice, Qt::CaseInsensitive) == 0
                                      && tenuto_->contenuto != ora.contenuto;
                if (!marca.Libera(altrui || cambiato, [&] { return ora.contenuto; }))
                    return;
            }
            if (consenti && !consenti()) {
                rifiutata = true;
                return;
            }
            FunzioniComuni::Contesto().DbAzienda.Execute(u"DELETE FROM [%1] WHERE [%2] = ?"_s.arg(g_.tabella, g_.campoCodice),
                                                         dao::dbFailOnError, {codice});
            for (int i = 0; i < righe; ++i) {
                rs_.AddNew();
                try {
                    rs_(g_.campoCodice) = vb::Variant(codice);
                    rs_(g_.campoNumero) = vb::Variant(g_.primo + i);
                    scrivi(rs_, i);
                    if (hwnd != 0)
                        modRete::MarcaRecord(rs_, hwnd);
                    rs_.Update();
                } catch (...) {
                    rs_.CancelUpdate();
                    throw;
                }
            }
            if (hwnd != 0)
                tenuto_ = tenuto(codice);
        });
    } catch (...) {
        tenuto_.reset();   // what was written is not known: the stamps alone are compared
        modRete::RilasciaBlocchiDB();
        throw;
    }
    modRete::RilasciaBlocchiDB();
    return scritto && !rifiutata;
}

int GruppoRighe::Cancella(const vb::Variant &codice)
{
    int n = 0;
    modRete::InUnaTransazione([&](dao::Database &db) {
        dao::Recordset conta = db.OpenRecordset(u"SELECT Count(*) AS N FROM [%1] WHERE [%2] = ?"_s.arg(g_.tabella, g_.campoCodice),
                                                dao::dbOpenSnapshot, 0, {codice});
        n = conta(u"N"_s).Value().toInt();
        conta.Close();
        db.Execute(u"DELETE FROM [%1] WHERE [%2] = ?"_s.arg(g_.tabella, g_.campoCodice), dao::dbFailOnError, {codice});
    });
    modRete::RilasciaBlocchiDB();
    return n;
}

} // namespace FunzioniComuni
