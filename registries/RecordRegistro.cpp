#include "RecordRegistro.h"
#include "Contesto.h"
#include "modRete.h"

namespace registries {

namespace {

const QString kIndice = QStringLiteral("PrimaryKey");
constexpr int kNessunRecordCorrente = 3021;

// Two keys alike as the store compares text: without letter case and trailing blanks.
bool uguali(const Chiave &a, const Chiave &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        QString x = a[i].toString(), y = b[i].toString();
        while (x.endsWith(QLatin1Char(' ')))
            x.chop(1);
        while (y.endsWith(QLatin1Char(' ')))
            y.chop(1);
        if (x.compare(y, Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

} // namespace

RecordRegistro::RecordRegistro(const QString &tabella) : tabella_(tabella)
{
    dao::Database &db = FunzioniComuni::Contesto().DbAzienda;
    campiChiave_ = db.TableDefs()[tabella].Indexes()[kIndice].fieldNames();
    rs_ = db.OpenRecordset(tabella, dao::dbOpenTable);
    rs_.Index(kIndice);
}

RecordRegistro::~RecordRegistro()
{
    try {
        Chiudi();
    } catch (...) {
        // a recordset that cannot be closed is released with its handle
    }
}

void RecordRegistro::Chiudi()
{
    if (rs_.isOpen())
        rs_.Close();
    modRete::RilasciaBlocchiDB();
}

Chiave RecordRegistro::chiaveCorrente() const
{
    Chiave k;
    for (const QString &campo : campiChiave_)
        k << rs_.Fields(campo).Value();
    return k;
}

bool RecordRegistro::Cerca(const Chiave &chiave)
{
    passato_ = false;
    ultima_ = chiave;
    rs_.Seek(QStringLiteral("="), chiave);
    corrente_ = !rs_.NoMatch();
    return corrente_;
}

bool RecordRegistro::Carica(const Chiave &chiave, long hwnd, const std::function<void(dao::Recordset &)> &leggi, bool marca)
{
    // The seek, the stamp and what `leggi` reads (the record and what goes
    // with it, the rows of its group) in one transaction: what the window
    // shows is one version, never older than its stamp, and no other
    // station's save comes between the record and its rows. The record is
    // sought in it even right after a step: the step read it before.
    std::optional<modRete::Transazione> lettura;
    if (marca) {
        modRete::RilasciaBlocchiDB();   // no read of this station's holds the file while it waits
        lettura.emplace();
    }
    const bool dalPasso = !marca && passato_ && corrente_ && uguali(chiave, ultima_);
    if (!dalPasso && !Cerca(chiave)) {
        lettura.reset();
        modRete::RilasciaBlocchiDB();
        return false;
    }
    passato_ = false;
    if (marca)
        modRete::MarcaRecord(rs_, hwnd);
    leggi(rs_);
    if (lettura)
        lettura->Conferma();
    return true;
}

std::optional<Chiave> RecordRegistro::Passa(Passo passo)
{
    passato_ = false;
    const auto arrivato = [this] {
        passato_ = true;
        corrente_ = true;
        ultima_ = chiaveCorrente();
        return ultima_;
    };
    if (passo == Passo::Primo || passo == Passo::Ultimo) {
        try {
            if (passo == Passo::Primo)
                rs_.MoveFirst();
            else
                rs_.MoveLast();
        } catch (const dao::DaoError &e) {
            if (e.Number() != kNessunRecordCorrente)
                throw;
            corrente_ = false;
            return std::nullopt;   // an empty table
        }
        return arrivato();
    }
    const bool avanti = passo == Passo::Successivo;
    if (corrente_) {
        if (avanti)
            rs_.MoveNext();
        else
            rs_.MovePrevious();
        if (avanti ? rs_.Eof() : rs_.Bof()) {
            // Back onto the record at the end: there is nothing further.
            if (avanti)
                rs_.MoveLast();
            else
                rs_.MoveFirst();
            arrivato();
            return std::nullopt;
        }
        return arrivato();
    }
    if (ultima_.isEmpty())
        return std::nullopt;
    rs_.Seek(avanti ? QStringLiteral(">") : QStringLiteral("<"), ultima_);
    if (rs_.NoMatch())
        return std::nullopt;
    return arrivato();
}

bool RecordRegistro::Salva(const Chiave &chiave, long hwnd, const std::function<void(dao::Recordset &)> &scrivi,
                           const Insieme &insieme)
{
    modRete::ScritturaMarcata marca(hwnd);
    bool trovato = false;
    bool scritto = false;
    try {
        scritto = marca.Esegui([&] {
            trovato = Cerca(chiave);
            // What goes with the record is read on every run, whatever the
            // record's stamp: its `contenuto` is what that read found.
            const bool insiemeVariato = insieme.variati && insieme.variati();
            const bool variato = (trovato && marca.MarcaAltrui(rs_)) || insiemeVariato;
            const auto contenuto = [&] {
                QVector<vb::Variant> c = trovato ? modRete::ContenutoRecord(rs_) : QVector<vb::Variant>();
                if (insieme.contenuto)
                    c += insieme.contenuto();
                return c;
            };
            if (marca.Libera(variato, contenuto))
                modRete::ScriviMarcato(rs_, !trovato, hwnd, scrivi);
        });
    } catch (...) {
        corrente_ = false;
        modRete::RilasciaBlocchiDB();
        throw;
    }
    if (scritto) {
        // An appended record is not the current one: the steps start from its key.
        corrente_ = trovato;
        ultima_ = chiave;
    }
    modRete::RilasciaBlocchiDB();
    return scritto;
}

int RecordRegistro::Cancella(const Chiave &chiave)
{
    int n = 0;
    {
        modRete::Transazione t;
        while (Cerca(chiave)) {
            rs_.Delete();
            ++n;
        }
        t.Conferma();
    }
    corrente_ = false;
    ultima_ = chiave;
    modRete::RilasciaBlocchiDB();
    return n;
}

} // namespace registries
