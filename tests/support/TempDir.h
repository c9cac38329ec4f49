#pragma once
// A temporary folder for one test, removed afterwards.
#include <QDir>
#include <QString>
#include <QTemporaryDir>

class TempDir {
public:
    TempDir() { dir_.setAutoRemove(true); }
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.path() + QLatin1Char('/') + name; }
private:
    QTemporaryDir dir_;
};
