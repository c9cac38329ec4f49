/*
 * Copies a recordset into one flat vector of cells and serves it to a view as a read-only table.
 * Two things stand between a shown row and its cells: righe_, the number of rows the view has been
 * told of, and ordine_, the permutation left by the last sort. Carica replaces everything, Limita
 * moves only righe_, and Ordina rewrites only ordine_, so the cells stay where they were read.
 */
#include "RigheLookup.h"
#include "sqlfunctions.h"
#include "vb.h"
#include <algorithm>
#include <numeric>
#include <optional>

RigheLookup::RigheLookup(QObject *parent) : QAbstractTableModel(parent) {}

int RigheLookup::Carica(dao::Recordset &rs, int massimo)
{
    beginResetModel();
    nomi_.clear();
    celle_.clear();
    ordine_.clear();
    righe_ = 0;
    limite_ = 0;
    completa_ = true;
    // Kept until the model reset has ended, so that the handler in Errore finds a model whose row
    // count and cells agree.
    std::optional<dao::DaoError> errore;
    try {
        const dao::Fields f = rs.Fields();
        std::vector<dao::Field> campi;
        for (int i = 0; i < f.Count(); ++i) {
            campi.push_back(f[i]);
            nomi_ << f[i].Name();
        }
        if (massimo > 0)
            celle_.reserve(size_t(massimo) * campi.size());
        // Eof is tested before the limit, so completa_ turns false only when a further record
        // exists: with massimo 100, exactly 100 records leave it true and the 101st makes it
        // false.
        for (int n = 0; !rs.Eof(); rs.MoveNext(), ++n) {
            if (massimo > 0 && n == massimo) {
                completa_ = false;
                break;
            }
            for (const dao::Field &campo : campi)
                celle_.push_back(campo.Value());
        }
    } catch (const dao::DaoError &e) {
        // The cells of a record read in part are let go.
        celle_.resize(size_t(letti()) * size_t(nomi_.size()));
        errore = e;
    }
    // Reached after a full read, a stop at the limit or a failed read alike, so the statement does
    // not stay open in any of these cases.
    rs.Close();
    righe_ = letti();
    endResetModel();
    if (errore && Errore)
        Errore(*errore);
    return righe_;
}

void RigheLookup::Limita(int n)
{
    limite_ = n;
    pubblica();
}

// Brings righe_ to the new limit by adding or removing rows at the end. With 500 records shown,
// Limita(200) removes rows 200 to 499 and Limita(0) inserts them again. Qt needs the begin call
// before the count changes and the end call after it.
void RigheLookup::pubblica()
{
    const int n = limite_ > 0 ? std::min(letti(), limite_) : letti();
    if (n > righe_) {
        beginInsertRows({}, righe_, n - 1);
        righe_ = n;
        endInsertRows();
    } else if (n < righe_) {
        beginRemoveRows({}, n, righe_ - 1);
        righe_ = n;
        endRemoveRows();
    }
}

QString RigheLookup::Testo(int riga, int colonna) const
{
    // Checked against righe_, not against the records read, so a row hidden by the limit gives an
    // empty text.
    if (riga < 0 || riga >= righe_ || colonna < 0 || colonna >= nomi_.size())
        return {};
    const vb::Variant &v = record(riga)[colonna];
    // A Yes/No field as the system shows one, not as the runtime names its values.
    return v.type() == vb::VarType::Bool ? vb::Format(v, QStringLiteral("Yes/No")) : v.toString();
}

namespace {

// A cell as the sort compares it: empty first, then numbers by value, then
// text alphabetically. A text's place in the engine's order is worked out
// once for each cell, not at every comparison.
struct Chiave {
    // 0 empty, 1 number or date, 2 text; the sort compares this rank before any value.
    int tipo = 0;
    double numero = 0;
    QString testo;
    dao::sqlfunctions::TextKey ordine;
};

Chiave chiaveDi(const vb::Variant &v)
{
    Chiave k;
    if (v.isNullOrEmpty() || (v.isString() && v.toString().isEmpty()))
        return k;
    if (v.type() == vb::VarType::Date) {
        k.tipo = 1;
        k.numero = v.toDouble();
        return k;
    }
    // Whatever converts to a number is ranked as one, so 9 comes before 10; only the rest pays for
    // a text key.
    if (vb::TryCDbl(v, k.numero)) {
        k.tipo = 1;
        return k;
    }
    k.tipo = 2;
    k.testo = v.toString();
    k.ordine = dao::sqlfunctions::textKey(k.testo);
    return k;
}

int confronta(const Chiave &a, const Chiave &b)
{
    if (a.tipo != b.tipo)
        return a.tipo < b.tipo ? -1 : 1;
    if (a.tipo == 1)
        return a.numero < b.numero ? -1 : a.numero > b.numero ? 1 : 0;
    // Texts in the engine's order (an accented capital among its letter's words).
    if (const int c = dao::sqlfunctions::compareKeys(a.ordine, b.ordine))
        return c;
    // Texts that the engine's order holds equal still get a fixed order among themselves.
    return a.testo.compare(b.testo);
}

} // namespace

void RigheLookup::Ordina(int colonna, Qt::SortOrder verso)
{
    if (colonna < 0 || colonna >= nomi_.size())
        return;
    // Starting from the present order, the stable sort keeps earlier sorts within ties: sorting by
    // name and then by town leaves the names in order inside each town.
    QVector<int> ordine = ordine_;
    if (ordine.isEmpty()) {
        ordine.resize(righe_);
        std::iota(ordine.begin(), ordine.end(), 0);
    }
    // Indexed by record, not by shown row, because the values in ordine are record numbers.
    std::vector<Chiave> chiavi(static_cast<size_t>(righe_));
    for (int i = 0; i < righe_; ++i)
        chiavi[size_t(i)] = chiaveDi(cella(i)[colonna]);
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        const int c = confronta(chiavi[size_t(a)], chiavi[size_t(b)]);
        // Descending order swaps the test instead of reversing the result, so ties keep their
        // order and equal keys give false both ways, as std::stable_sort requires.
        return verso == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutAboutToBeChanged();
    ordine_ = ordine;
    emit layoutChanged();
}

// A valid parent is a cell, and cells of a flat table have no children.
int RigheLookup::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : righe_; }
int RigheLookup::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(nomi_.size()); }

QVariant RigheLookup::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Testo(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // The first column to the left; the others numbers right, text left.
        const bool numero = index.column() > 0 && index.row() < righe_ && record(index.row())[index.column()].isNumeric();
        return QVariant::fromValue(Qt::AlignVCenter | (numero ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant RigheLookup::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < nomi_.size())
        return nomi_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
