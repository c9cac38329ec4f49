#include "CifreASchermo.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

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

void ColonneAlContenuto(QTableView &griglia, const QList<int> &colonne)
{
    const int colonneGriglia = griglia.model() ? griglia.model()->columnCount() : 0;
    for (int c = 0; c < colonneGriglia; ++c) {
        if (griglia.isColumnHidden(c) || (!colonne.isEmpty() && !colonne.contains(c)))
            continue;
        // The view's own measure of a column's cells (the table keeps it to itself).
        const int celle = static_cast<const QAbstractItemView &>(griglia).sizeHintForColumn(c);
        const int serve = qMax(celle, griglia.horizontalHeader()->sectionSizeHint(c));
        if (serve > griglia.columnWidth(c))
            griglia.setColumnWidth(c, serve);
    }
}

} // namespace FunzioniComuni
