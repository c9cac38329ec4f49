#include "RigheLookup.h"
#include "vb.h"
#include <algorithm>
#include <climits>
#include <numeric>

RigheLookup::RigheLookup(QObject *parent) : QAbstractTableModel(parent) {}

void RigheLookup::Apri(const dao::Recordset &rs)
{
    beginResetModel();
    rs_ = rs;
    campi_.clear();
    nomi_.clear();
    segni_.clear();
    ordine_.clear();
    letto_ = -1;
    righe_ = 0;
    limite_ = 0;
    const dao::Fields f = rs_.Fields();
    for (int i = 0; i < f.Count(); ++i) {
        campi_.push_back(f[i]);
        nomi_ << f[i].Name();
    }
    finito_ = rs_.Eof();
    if (!finito_) {
        segni_ << rs_.Bookmark();
        sulUltimo_ = true;
    }
    endResetModel();
}

int RigheLookup::Leggi(int n)
{
    try {
        while (!finito_ && segni_.size() < n) {
            if (!sulUltimo_) {
                rs_.Bookmark(segni_.last());
                sulUltimo_ = true;
                letto_ = -1;
            }
            rs_.MoveNext();
            if (rs_.Eof()) {
                finito_ = true;
                break;
            }
            segni_ << rs_.Bookmark();
        }
    } catch (const dao::DaoError &e) {
        finito_ = true;
        if (Errore)
            Errore(e);
    }
    pubblica();
    return int(segni_.size());
}

void RigheLookup::Limita(int n)
{
    limite_ = n;
    pubblica();
}

int RigheLookup::disponibili() const
{
    const int n = int(segni_.size());
    return limite_ > 0 ? std::min(n, limite_) : n;
}

void RigheLookup::pubblica()
{
    const int n = disponibili();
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

const QVector<vb::Variant> &RigheLookup::record(int i) const
{
    if (letto_ != i) {
        valori_ = QVector<vb::Variant>(int(campi_.size()));
        letto_ = i;
        try {
            rs_.Bookmark(segni_[i]);
            for (size_t j = 0; j < campi_.size(); ++j)
                valori_[int(j)] = campi_[j].Value();
        } catch (const dao::DaoError &) {
            // a record that can no longer be read shows empty
        }
        sulUltimo_ = i == segni_.size() - 1;
    }
    return valori_;
}

QString RigheLookup::Testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= righe_ || colonna < 0 || colonna >= int(campi_.size()))
        return {};
    const vb::Variant &v = record(ordine_.isEmpty() ? riga : ordine_[riga])[colonna];
    // A Yes/No field as the system shows one, not as the runtime names its values.
    return v.type() == vb::VarType::Bool ? vb::Format(v, QStringLiteral("Yes/No")) : v.toString();
}

namespace {

// A cell as the sort compares it: empty first, then numbers by value, then
// text alphabetically.
struct Chiave {
    int tipo = 0;
    double numero = 0;
    QString testo;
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
    if (vb::TryCDbl(v, k.numero)) {
        k.tipo = 1;
        return k;
    }
    k.tipo = 2;
    k.testo = v.toString();
    return k;
}

int confronta(const Chiave &a, const Chiave &b)
{
    if (a.tipo != b.tipo)
        return a.tipo < b.tipo ? -1 : 1;
    if (a.tipo == 1)
        return a.numero < b.numero ? -1 : a.numero > b.numero ? 1 : 0;
    if (const int c = a.testo.compare(b.testo, Qt::CaseInsensitive))
        return c;
    return a.testo.compare(b.testo);
}

} // namespace

void RigheLookup::Ordina(int colonna, Qt::SortOrder verso)
{
    if (colonna < 0 || colonna >= int(campi_.size()))
        return;
    Leggi(limite_ > 0 ? limite_ : INT_MAX);
    QVector<int> ordine = ordine_;
    if (ordine.isEmpty()) {
        ordine.resize(righe_);
        std::iota(ordine.begin(), ordine.end(), 0);
    }
    std::vector<Chiave> chiavi(static_cast<size_t>(righe_));
    for (int i = 0; i < righe_; ++i)
        chiavi[size_t(i)] = chiaveDi(record(i)[colonna]);
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        const int c = confronta(chiavi[size_t(a)], chiavi[size_t(b)]);
        return verso == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    emit layoutAboutToBeChanged();
    ordine_ = ordine;
    emit layoutChanged();
}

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
        const int r = ordine_.isEmpty() ? index.row() : ordine_[index.row()];
        const bool numero = index.column() > 0 && record(r)[index.column()].isNumeric();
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

bool RigheLookup::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !finito_ && (limite_ == 0 || segni_.size() < limite_);
}

void RigheLookup::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        Leggi(int(segni_.size()) + 256);
}
