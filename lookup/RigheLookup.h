#pragma once
// The rows of the lookup list: the records of a statement, read from the
// engine as the grid comes to show them (a list of a hundred thousand
// records shows its first page at once), kept in the recordset and reached
// again by bookmark. Sorting by a column reads them all and orders them in
// place, numbers by value and other text alphabetically.
#include "dao.h"
#include <QAbstractTableModel>
#include <functional>
#include <vector>

class RigheLookup : public QAbstractTableModel {
public:
    explicit RigheLookup(QObject *parent = nullptr);

    // Takes a recordset that stands on its first record.
    void Apri(const dao::Recordset &rs);
    // Reads records until `n` are known, or the records end; returns how
    // many are known. A failure while reading ends the records there and is
    // handed to Errore.
    int Leggi(int n);
    bool Finito() const { return finito_; }
    // Shows at most `n` records (0: all).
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
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    const QVector<vb::Variant> &record(int riga) const;
    void pubblica();
    int disponibili() const;

    mutable dao::Recordset rs_;
    std::vector<dao::Field> campi_;
    QStringList nomi_;
    QVector<QByteArray> segni_;      // the bookmark of each record read
    QVector<int> ordine_;            // shown row -> record, once sorted
    bool finito_ = true;
    mutable bool sulUltimo_ = false;         // the recordset stands on the last record read
    int limite_ = 0;
    int righe_ = 0;                  // rows the grid knows of
    mutable int letto_ = -1;         // the record in valori_
    mutable QVector<vb::Variant> valori_;
};
