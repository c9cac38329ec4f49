#include "CifreASchermo.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTimer>
#include <utility>

namespace FunzioniComuni {

namespace {

// The blank a box leaves on each side of its text, and the caret's width.
constexpr int kMargineCasella = 2;
constexpr int kCursore = 1;

// The box's frame as the box draws it.
QStyleOptionFrame cornice(const QLineEdit &e)
{
    QStyleOptionFrame o;
    o.initFrom(&e);
    o.rect = e.contentsRect();
    o.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &e) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    if (e.isReadOnly())
        o.state |= QStyle::State_ReadOnly;
    o.features = QStyleOptionFrame::None;
    return o;
}

// The width the box needs to show `testo` whole.
int larghezzaPer(const QLineEdit &e, const QString &testo)
{
    const QMargins tm = e.textMargins(), cm = e.contentsMargins();
    const int w = e.fontMetrics().horizontalAdvance(testo) + 2 * kMargineCasella + kCursore + tm.left() + tm.right()
                  + cm.left() + cm.right();
    const QStyleOptionFrame o = cornice(e);
    return e.style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(w, e.height()), &e).width();
}

const char kLarghezzaPropria[] = "kn_larghezzaPropria";

} // namespace

void MostraCifre(QLineEdit &casella, const QString &cifre, int colonne)
{
    const QString testo = cifre.trimmed().rightJustified(colonne, u' ');
    if (casella.maxLength() < testo.size())
        casella.setMaxLength(int(testo.size()));
    // The box's own limits, kept the first time it is widened.
    QVariant propria = casella.property(kLarghezzaPropria);
    if (!propria.isValid()) {
        propria = QSize(casella.minimumWidth(), casella.maximumWidth());
        casella.setProperty(kLarghezzaPropria, propria);
    }
    const QSize limiti = propria.toSize();   // minimum, maximum
    const int serve = larghezzaPer(casella, testo);
    if (limiti.width() == limiti.height()) {
        casella.setFixedWidth(qMax(limiti.width(), serve));
    } else {
        casella.setMinimumWidth(qMax(limiti.width(), serve));
        casella.setMaximumWidth(qMax(limiti.height(), serve));
    }
    if (casella.text() != testo)
        casella.setText(testo);
    casella.setCursorPosition(0);
}

bool MostraTutto(const QLineEdit &casella)
{
    const QStyleOptionFrame o = cornice(casella);
    QRect r = casella.style()->subElementRect(QStyle::SE_LineEditContents, &o, &casella);
    r = r.marginsRemoved(casella.textMargins());
    return casella.fontMetrics().horizontalAdvance(casella.text()) + kCursore + 2 * kMargineCasella <= r.width();
}

namespace {

// Keeps the named columns of a grid as wide as the cells of the rows in view:
// measured when the rows are loaded, and again for the rows that come into
// view later (a scroll, a taller view, rows inserted or changed). Only rows
// in view are measured, so a load costs the rows the grid shows whatever the
// rows loaded, and a scroll measures only the rows it brings in.
class ColonneIntere : public QObject {
public:
    static constexpr char kNome[] = "kn_colonneIntere";

    explicit ColonneIntere(QTableView &griglia) : QObject(&griglia), griglia_(griglia)
    {
        setObjectName(QString::fromLatin1(kNome));
        // Connected after the view's own handler: the rows in view are the new ones.
        connect(griglia.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { misura(); });
        griglia.viewport()->installEventFilter(this);
        rimisura_.setSingleShot(true);
        rimisura_.setInterval(0);
        connect(&rimisura_, &QTimer::timeout, this, [this] { misura(); });
    }

    // The columns to keep (every column when none is named), measured now.
    void imposta(const QList<int> &colonne)
    {
        colonne_ = colonne;
        segui(griglia_.model());
        misurate_ = kNessuna;
        misura();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == griglia_.viewport() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
            misura();
        return false;
    }

private:
    using Righe = std::pair<int, int>;   // first and last row; none when last < first
    static constexpr Righe kNessuna{0, -1};

    // The model's rows followed: the rows of a change in view are measured at
    // once; rows inserted, removed, moved or sorted change which rows are in
    // view, measured again once the view has laid them out.
    void segui(QAbstractItemModel *m)
    {
        if (m == modello_)
            return;
        for (const QMetaObject::Connection &c : std::as_const(connessioni_))
            disconnect(c);
        connessioni_.clear();
        modello_ = m;
        if (!m)
            return;
        connessioni_ << connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &da, const QModelIndex &a) {
            misuraCambiate({da.row(), a.row()}, {da.column(), a.column()});
        });
        const auto daCapo = [this] {
            misurate_ = kNessuna;
            rimisura_.start();
        };
        connessioni_ << connect(m, &QAbstractItemModel::rowsInserted, this, daCapo)
                     << connect(m, &QAbstractItemModel::rowsRemoved, this, daCapo)
                     << connect(m, &QAbstractItemModel::rowsMoved, this, daCapo)
                     << connect(m, &QAbstractItemModel::modelReset, this, daCapo)
                     << connect(m, &QAbstractItemModel::layoutChanged, this, daCapo);
    }

    // The model followed, when the grid still shows it.
    const QAbstractItemModel *modello() const { return modello_ && griglia_.model() == modello_ ? modello_.data() : nullptr; }

    bool tenuta(int c) const { return !griglia_.isColumnHidden(c) && (colonne_.isEmpty() || colonne_.contains(c)); }

    // The rows in view (to the last one, in a grid taller than its rows).
    Righe inVista() const
    {
        const int righe = modello()->rowCount(griglia_.rootIndex());
        const int altezza = griglia_.viewport()->height();
        const int primo = righe > 0 && altezza > 0 ? griglia_.rowAt(0) : -1;
        if (primo < 0)
            return kNessuna;
        const int ultimo = griglia_.rowAt(altezza - 1);
        return {primo, ultimo < 0 ? righe - 1 : ultimo};
    }

    // The rows in view not measured yet; after a load the headings too.
    void misura()
    {
        if (!modello())
            return;
        const Righe vista = inVista();
        const int colonne = modello()->columnCount(griglia_.rootIndex());
        QList<int> larghezze(colonne, 0);
        if (misurate_.second < misurate_.first)
            for (int c = 0; c < colonne; ++c)
                if (tenuta(c))
                    larghezze[c] = griglia_.horizontalHeader()->sectionSizeHint(c);
        for (int r = vista.first; r <= vista.second; ++r)
            if (r < misurate_.first || r > misurate_.second)
                celle(r, {0, colonne - 1}, larghezze);
        misurate_ = vista;
        allarga(larghezze);
    }

    // Changed cells, those of rows in view measured again.
    void misuraCambiate(Righe righe, std::pair<int, int> colonne)
    {
        if (!modello())
            return;
        const Righe vista = inVista();
        QList<int> larghezze(modello()->columnCount(griglia_.rootIndex()), 0);
        colonne = {qMax(colonne.first, 0), qMin(colonne.second, int(larghezze.size()) - 1)};
        for (int r = qMax(righe.first, vista.first); r <= qMin(righe.second, vista.second); ++r)
            celle(r, colonne, larghezze);
        allarga(larghezze);
    }

    // A row's cells in the columns kept, measured as the grid measures them.
    void celle(int r, std::pair<int, int> colonne, QList<int> &larghezze) const
    {
        if (griglia_.isRowHidden(r))
            return;
        const int linea = griglia_.showGrid() ? 1 : 0;
        for (int c = colonne.first; c <= colonne.second; ++c)
            if (tenuta(c))
                larghezze[c] = qMax(larghezze[c], griglia_.sizeHintForIndex(modello()->index(r, c, griglia_.rootIndex())).width() + linea);
    }

    void allarga(const QList<int> &larghezze)
    {
        for (int c = 0; c < larghezze.size(); ++c)
            if (larghezze[c] > griglia_.columnWidth(c))
                griglia_.setColumnWidth(c, larghezze[c]);
    }

    QTableView &griglia_;
    QList<int> colonne_;
    QPointer<QAbstractItemModel> modello_;
    QList<QMetaObject::Connection> connessioni_;
    Righe misurate_ = kNessuna;   // the rows in view when last measured
    QTimer rimisura_;
};

} // namespace

void ColonneAlContenuto(QTableView &griglia, const QList<int> &colonne)
{
    auto *tenute = dynamic_cast<ColonneIntere *>(
        griglia.findChild<QObject *>(QString::fromLatin1(ColonneIntere::kNome), Qt::FindDirectChildrenOnly));
    if (!tenute)
        tenute = new ColonneIntere(griglia);
    griglia.ensurePolished();
    tenute->imposta(colonne);
}

} // namespace FunzioniComuni
