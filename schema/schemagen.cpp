// Builds the prototype database, the work templates, the bank-code database
// and the demonstration company from the text definitions.
//   schemagen <schema folder> <program folder>
#include "SchemaText.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QGuiApplication>
#include <cstdio>

namespace {

// Writes into a work file and renames it over the target at the end, so an
// interrupted build never leaves half a database behind.
void generate(const QString &target, const std::function<void(dao::Database &)> &fill)
{
    const QString work = target + QStringLiteral(".new");
    // A work file left by an interrupted run would otherwise be in the way of CreateDatabase.
    QFile::remove(work);
    {
        // The inner block ends the lifetime of the database and workspace objects before the file
        // is renamed.
        dao::Database db = dao::DBEngine::CreateDatabase(work);
        // One transaction for the whole file: written and synced once.
        dao::Workspace ws = dao::DBEngine::Workspaces(0);
        ws.BeginTrans();
        // If this throws, the lines below are not reached, so the previous target file stays as it
        // was.
        fill(db);
        ws.CommitTrans();
        db.Close();
    }
    // The roster takes the work file's name with its last suffix replaced: `banche.mdb.new` gives
    // `banche.mdb.ldb`.
    QFile::remove(target + QStringLiteral(".ldb"));   // the roster of the work file
    // QFile::rename does not overwrite, so the old target has to go first; if it cannot be
    // removed, the rename fails and is reported.
    QFile::remove(target);
    if (!QFile::rename(work, target))
        throw std::runtime_error(("cannot write " + target).toStdString());
}

void demoLogo(const QString &path)
{
    QImage img(360, 120, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 84, 147));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(8, 8, 104, 104, 18, 18);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Liberation Sans"), 40, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(8, 8, 104, 104), Qt::AlignCenter, QStringLiteral("D"));
    p.setPen(QColor(0, 84, 147));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 22, QFont::Bold));
    p.drawText(QRect(124, 20, 230, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DIMOSTRATIVA"));
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 14));
    p.drawText(QRect(124, 64, 230, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("S.r.l."));
    // The painter must let go of the image before it is saved.
    p.end();
    // The format is named because the suffix `.img` of the target does not tell Qt which one to
    // write.
    if (!img.save(path, "BMP"))
        throw std::runtime_error(("cannot write " + path).toStdString());
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object is built, which picks its platform then. The
    // object itself is needed for the fonts in demoLogo, and offscreen lets it run without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: schemagen <schema folder> <program folder>\n");
        // Exit code 2 means wrong arguments, 1 a failed build.
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]), out = QString::fromLocal8Bit(argv[2]);
    try {
        QDir().mkpath(out);
        // The whole catalogue is read before the first file is written, so a mistake in the texts
        // leaves the existing databases alone.
        const schema::Catalogue c = schema::readFolder(in);
        auto file = [&](const char *name) { return out + QLatin1Char('/') + QLatin1String(name); };
        generate(file("KestroNova.mdb"), [&](dao::Database &db) {
            schema::buildInto(db, c, QStringLiteral("company"));
            // Only the prototype's own rows go in here; the demonstration company below has the
            // same tables and queries but takes both sets of rows.
            schema::loadData(db, c, true);
        });
        generate(file("kestroelab.mdb"), [&](dao::Database &db) { schema::buildInto(db, c, QStringLiteral("elab")); });
        generate(file("KESTROSTAM.MDB"), [&](dao::Database &db) { schema::buildInto(db, c, QStringLiteral("stam")); });
        generate(file("banche.mdb"), [&](dao::Database &db) {
            schema::buildInto(db, c, QStringLiteral("banche"));
            schema::loadData(db, c);
        });
        generate(file("DIMARCHI.MDB"), [&](dao::Database &db) {
            schema::buildInto(db, c, QStringLiteral("company"));
            schema::loadData(db, c);
        });
        demoLogo(file("DIMlogo.img"));
    } catch (const std::exception &e) {
        // Files finished before the error stay replaced, since each is generated on its own.
        std::fprintf(stderr, "schemagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
