#pragma once
// The preview of a recorded document: one page (or two side by side) on a
// grey desk, with page navigation and zoom as a percentage of the paper's
// true size or fitted to the width, the whole page or two pages.
#include "document.h"
#include <QAbstractScrollArea>

namespace printer {

class PreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { Percent, PageWidth, WholePage, TwoPages };

    explicit PreviewView(QWidget *parent = nullptr);

    // The document shown (not owned); documentChanged() after it changes.
    void setDocument(const Document *doc);
    void documentChanged();

    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }
    int currentPage() const { return pageCount() ? page_ : 0; }   // 1-based
    void setCurrentPage(int page);

    double zoom() const { return zoom_; }                        // percent of the true size
    ZoomMode zoomMode() const { return mode_; }
    void setZoom(double percent);
    void setZoomMode(ZoomMode mode);

signals:
    void zoomChanged(double percent);
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void scrollContentsBy(int, int) override;
    void keyPressEvent(QKeyEvent *) override;
    void wheelEvent(QWheelEvent *) override;

private:
    int pagesShown() const;
    QSizeF shownMm() const;                    // the pages shown side by side, in millimetres
    double pxPerMm() const;
    void fit();                                // recomputes the zoom of a fitting mode
    void relayout();

    const Document *doc_ = nullptr;
    int page_ = 1;
    double zoom_ = 100;
    ZoomMode mode_ = ZoomMode::WholePage;
};

} // namespace printer
