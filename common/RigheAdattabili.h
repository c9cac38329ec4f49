#pragma once
// The rows of label and field of a frame that, in a frame wide enough, flow
// into columns side by side, so that a frame of many rows is not a long
// strip: the rows in their order, down the first column, then the next, as
// many columns as make columns of kRighePerColonna rows at most and the
// width allows; every column with the single column's widths, a field as
// wide in one as in the other. A row without a label (a code's description,
// a second line, a check box) stays in the column of the row above it. A
// frame of few rows keeps them in one column, as does one too narrow for
// two; its size hint is the single column's, its height for a width that
// of the columns the width gives.
//
// It is a grid (the windows add rows and reach it as one); only rows of
// one-row cells flow, a grid with a cell across rows stays a grid.
#include <QGridLayout>
#include <QVector>

class RigheAdattabili : public QGridLayout {
public:
    static constexpr int kRighePerColonna = 8;

    explicit RigheAdattabili(QWidget *parent = nullptr);

    // The columns of the last arrangement.
    int Colonne() const { return colonne_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override;
    int minimumHeightForWidth(int larghezza) const override { return heightForWidth(larghezza); }
    QSize minimumSize() const override;
    void setGeometry(const QRect &r) override;
    void invalidate() override;

private:
    struct Cella {
        QLayoutItem *item;
        int colonna, colonne;
    };
    struct Riga {
        QVector<Cella> celle;
        int altezza = 0;
        bool attaccata = false;           // stays in the column of the row above
    };
    struct Disposizione {
        int colonne = 1;
        int altezza = 0;                  // of the contents, without the margins
        int larghezzaColonna = 0;
        QVector<int> inizi;               // the first row of each column
    };
    QVector<Riga> righe() const;
    // The widths of the grid's columns for rows [da, a).
    QVector<int> larghezze(const QVector<Riga> &r, int da, int a) const;
    int larghezzaBlocco(const QVector<int> &larghezze) const;
    Disposizione disponi(const QVector<Riga> &r, int larghezza) const;
    int distanza() const;

    int colonne_ = 1;
    // The last height for a width asked (none: -1), forgotten when the rows change.
    mutable int hfwLarghezza_ = -1;
    mutable int hfwAltezza_ = 0;
};
