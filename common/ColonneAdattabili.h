#pragma once
// The column of frames of a window that, where the window is wide, flows
// into columns side by side: the frames in their order, down the first
// column, then down the next, each column as wide as the widest frame asks.
// Laid in the scrolling panel of a window, it takes the fewest columns that
// show every frame in the panel's view without scrolling (the most the width
// allows when none does); elsewhere the most the width allows. A window too
// narrow for two columns lays its frames as a vertical box does, and its
// size hint is always the single column's: the window opens as before and
// uses the room it is given, maximised above all.
//
// It is a vertical box (the windows add, insert and stretch its items as in
// one), so that a window's own code that reaches the column as a box keeps
// working; stretches and spacings count only in the single column.
#include <QVBoxLayout>
#include <QVector>

class ColonneAdattabili : public QVBoxLayout {
public:
    explicit ColonneAdattabili(QWidget *parent = nullptr);

    // The columns of the last arrangement (1 while the frames lie in one).
    int Colonne() const { return colonne_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override;
    int minimumHeightForWidth(int larghezza) const override { return heightForWidth(larghezza); }
    QSize minimumSize() const override;
    void setGeometry(const QRect &r) override;

private:
    struct Disposizione {
        int colonne = 1;
        int larghezzaColonna = 0;
        int altezza = 0;                  // of the contents, without the margins
        QVector<int> inizi;               // the first item of each column, among the shown ones
    };
    // The items that show, in their order.
    QVector<QLayoutItem *> mostrati() const;
    Disposizione disponi(int larghezza) const;
    // The height of the panel's view this column lies in, or -1 when it lies in none.
    int altezzaVista() const;
    int distanza() const;

    int colonne_ = 1;
};
