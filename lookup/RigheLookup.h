#pragma once
// The rows of the lookup list: the records of a statement, read from the
// engine in one pass and kept here, so that no statement is left reading the
// company file (and keeping other stations from saving) while the list or
// its question waits for the user. Sorting by a column orders them in place,
// numbers by value and other text alphabetically.
#include "dao.h"
#include <QAbstractTableModel>
#include <functional>
#include <vector>

class RigheLookup : public QAbstractTableModel {
public:
    explicit RigheLookup(QObject *parent = nullptr);

    // Reads the records of `rs`, which stands on its first record, at most
    // `massimo` of them (0: all), and closes it. Returns how many were read.
    // A failure while reading ends the records there and is handed to Errore.
    int Carica(dao::Recordset &rs, int massimo = 0);
    // The statement had no records beyond those read.
    bool Completa() const { return completa_; }
    // Shows at most `n` of the records read (0: all).
    void Limita(int n);
    int Righe() const { return righe_; }

    // The text of a cell of the rows as shown (both from 0).
    QString Testo(int riga, int colonna) const;
    void Ordina(int colonna, Qt::SortOrder verso);

    std::function<void(const dao::DaoError &)> Errore;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The cells of a record, in the order of the columns.
    const vb::Variant *cella(int record) const { return celle_.data() + size_t(record) * size_t(nomi_.size()); }
    const vb::Variant *record(int riga) const { return cella(ordine_.isEmpty() ? riga : ordine_[riga]); }
    int letti() const { return nomi_.isEmpty() ? 0 : int(celle_.size() / size_t(nomi_.size())); }
    void pubblica();

    QStringList nomi_;
    std::vector<vb::Variant> celle_;    // the records read, one after another
    QVector<int> ordine_;            // shown row -> record, once sorted
    bool completa_ = true;
    int limite_ = 0;
    int righe_ = 0;                  // rows the grid knows of
};
