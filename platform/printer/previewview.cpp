/*
 * Shows one page or two of a document the caller owns, scaled and scrolled in a viewport it paints
 * itself. A change of document, page, mode or window size runs fit() and then relayout(): the
 * first derives the zoom of a fitting mode, the second sets the scroll bar ranges from that zoom
 * and asks for a repaint. Painting only reads this state, and takes its offsets from the scroll
 * bars. page_ counts from 1 and stays at 1 when there is no document.
 */
#include "previewview.h"
#include "render.h"
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace printer {

namespace {
constexpr int kGap = 12;                       // pixels around and between the pages
}

PreviewView::PreviewView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
}

void PreviewView::setDocument(const Document *doc)
{
    doc_ = doc;
    documentChanged();
}

void PreviewView::documentChanged()
{
    // A document that became shorter moves the view to its last page, so the indexes taken from
    // page_ stay within the pages.
    page_ = qBound(1, page_, qMax(1, pageCount()));
    fit();
    relayout();
}

void PreviewView::setCurrentPage(int page)
{
    // Any number may be passed: with no pages, Ctrl+End asks for page 0 and gets 1.
    page = qBound(1, page, qMax(1, pageCount()));
    if (page == page_)
        return;
    page_ = page;
    fit();
    relayout();
    emit currentPageChanged(page_);
}

void PreviewView::setZoom(double percent)
{
    // Choosing a percentage leaves the fitting modes, otherwise the next resize would replace it.
    mode_ = ZoomMode::Percent;
    percent = qBound(1.0, percent, 2000.0);
    const bool changed = percent != zoom_;
    zoom_ = percent;
    relayout();
    if (changed)
        emit zoomChanged(zoom_);
}

void PreviewView::setZoomMode(ZoomMode mode)
{
    mode_ = mode;
    const double before = zoom_;
    fit();
    relayout();
    if (zoom_ != before)
        emit zoomChanged(zoom_);
}

// The last page has no neighbour and is shown alone even in the two-page mode.
int PreviewView::pagesShown() const
{
    return mode_ == ZoomMode::TwoPages && page_ < pageCount() ? 2 : 1;
}

QSizeF PreviewView::shownMm() const
{
    // An A4 sheet stands in for the missing page, so that fit() has a size to divide by.
    if (!pageCount())
        return QSizeF(210, 297);
    QSizeF s = doc_->pages[page_ - 1].size;
    if (pagesShown() == 2) {
        // page_ counts from 1, so used as an index it gives the page after the current one.
        QSizeF n = doc_->pages[page_].size;
        s = QSizeF(s.width() + n.width(), qMax(s.height(), n.height()));
    }
    return s;
}

// At 96 dots per inch and a zoom of 100 this is 96 / 25.4 = 3.78 pixels to the millimetre.
double PreviewView::pxPerMm() const { return zoom_ / 100.0 * logicalDpiX() / 25.4; }

void PreviewView::fit()
{
    if (mode_ == ZoomMode::Percent)
        return;
    const QSizeF mm = shownMm();
    // Two pages need three gaps: a viewport 800 pixels wide leaves 800 - 3 * 12 = 764 for paper.
    // The gaps keep their size at any zoom, so they come off before the scale is taken, and qMax
    // keeps that scale above zero in a tiny window.
    const int n = mode_ == ZoomMode::TwoPages ? 2 : 1;
    const double w = qMax(1, viewport()->width() - (n + 1) * kGap);
    const double h = qMax(1, viewport()->height() - 2 * kGap);
    const double trueSize = logicalDpiX() / 25.4;
    double k = w / mm.width();
    if (mode_ != ZoomMode::PageWidth)
        k = qMin(k, h / mm.height());
    zoom_ = k / trueSize * 100.0;
}

void PreviewView::relayout()
{
    const QSizeF mm = shownMm();
    const double k = pxPerMm();
    const int w = int(mm.width() * k) + (pagesShown() + 1) * kGap;
    const int h = int(mm.height() * k) + 2 * kGap;
    horizontalScrollBar()->setRange(0, qMax(0, w - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, qMax(0, h - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(qMax(1, int(10 * k)));
    viewport()->update();
}

void PreviewView::resizeEvent(QResizeEvent *)
{
    const double before = zoom_;
    fit();
    relayout();
    if (zoom_ != before)
        emit zoomChanged(zoom_);
}

// The pages are painted at offsets read from the scroll bars, so a scroll repaints the viewport
// instead of moving its pixels.
void PreviewView::scrollContentsBy(int, int) { viewport()->update(); }

void PreviewView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
    if (!pageCount())
        return;
    const double k = pxPerMm();
    const QSizeF mm = shownMm();
    const double contentW = mm.width() * k + (pagesShown() + 1) * kGap;
    // Centred when narrower than the window, else scrolled.
    double x = contentW < viewport()->width() ? (viewport()->width() - contentW) / 2 : -horizontalScrollBar()->value();
    const double y = kGap - verticalScrollBar()->value();
    x += kGap;
    for (int i = 0; i < pagesShown(); ++i) {
        const int index = page_ - 1 + i;
        const QSizeF size = doc_->pages[index].size * k;
        const QRectF paper(QPointF(x, y), size);
        p.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(paper, Qt::white);
        p.save();
        // Keeps items that reach beyond the paper off the desk and the neighbouring page.
        p.setClipRect(paper);
        renderPage(p, *doc_, index, paper.topLeft(), k);
        p.restore();
        x += size.width() + kGap;
    }
}

void PreviewView::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        // Scrolls within the page first and turns it only at the bottom, starting the next one at
        // its top.
        if (verticalScrollBar()->value() < verticalScrollBar()->maximum())
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else if (page_ < pageCount()) {
            setCurrentPage(page_ + 1);
            verticalScrollBar()->setValue(0);
        }
        return;
    case Qt::Key_PageUp:
        if (verticalScrollBar()->value() > 0)
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
        else if (page_ > 1) {
            setCurrentPage(page_ - 1);
            // Read after setCurrentPage, whose relayout() has set the range for the new page, so
            // the view lands on that page's bottom.
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        }
        return;
    case Qt::Key_Home:
        if (e->modifiers() & Qt::ControlModifier) {
            setCurrentPage(1);
            return;
        }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) {
            setCurrentPage(pageCount());
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void PreviewView::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // The factors are reciprocal, so a step in and a step out return to the same zoom: 100,
        // 125, 100. From a fitting mode the steps start at the fitted zoom.
        setZoom(zoom_ * (e->angleDelta().y() > 0 ? 1.25 : 0.8));
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

} // namespace printer
