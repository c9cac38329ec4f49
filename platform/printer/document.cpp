#include "document.h"

namespace printer {

QVector<const TextItem *> Page::texts() const
{
    QVector<const TextItem *> r;
    for (const Item &it : items)
        if (const auto *t = std::get_if<TextItem>(&it))
            r.push_back(t);
    return r;
}

const TextItem *Page::findText(const QString &text) const
{
    for (const Item &it : items)
        if (const auto *t = std::get_if<TextItem>(&it); t && t->text == text)
            return t;
    return nullptr;
}

const TextItem *Page::findTextContaining(const QString &part) const
{
    for (const Item &it : items)
        if (const auto *t = std::get_if<TextItem>(&it); t && t->text.contains(part))
            return t;
    return nullptr;
}

int Document::addPicture(const QImage &image)
{
    // The same picture drawn on every page (a logo) is kept once.
    for (int i = 0; i < pictures.size(); ++i)
        if (pictures[i].cacheKey() == image.cacheKey() || pictures[i] == image)
            return i;
    pictures.push_back(image);
    return int(pictures.size()) - 1;
}

} // namespace printer
