// Servers created by name from the libraries beside the program.
#include "support/Application.h"
#include "com.h"
#include "daoerror.h"
#include "picviewer/clsViewPicture.h"
#include "support/Errori.h"
#include "support/TempDir.h"
#include <QFile>
#include <gtest/gtest.h>

// Points the server folder first at an empty temporary directory and then at the built program's
// own, and checks that each failed creation by library and class name gives error 429 while the
// right pair gives an object.
TEST(Servers, AMissingLibraryFactoryOrClassIsError429)
{
    assicuraApplicazione();
    TempDir dir;
    com::ImpostaCartellaServer(dir.path());
    EXPECT_EQ(erroreDi([] { com::CreateObject<clsViewPicture>(QStringLiteral("Pictovu"), QStringLiteral("clsViewPicture")); }), 429);
    // A file of that name that is no library, and a library without the factory.
    QFile f(dir.file(QStringLiteral("Pictovu.so")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    // Closing flushes the buffered text, so the load attempt below meets the bytes on disk.
    f.close();
    EXPECT_EQ(erroreDi([] { com::CreaOggettoGrezzo(QStringLiteral("Pictovu"), QStringLiteral("clsViewPicture")); }), 429);
    QFile::copy(QStringLiteral(KN_BUILT_PROGRAM_DIR) + QStringLiteral("/libknforms.so"), dir.file(QStringLiteral("Forms.so")));
    EXPECT_EQ(erroreDi([] { com::CreaOggettoGrezzo(QStringLiteral("Forms"), QStringLiteral("clsViewPicture")); }), 429);

    com::ImpostaCartellaServer(QStringLiteral(KN_BUILT_PROGRAM_DIR));
    // Here the library is the real one, so only the class name can fail.
    EXPECT_EQ(erroreDi([] { com::CreaOggettoGrezzo(QStringLiteral("Pictovu"), QStringLiteral("clsNessuna")); }), 429);
    std::unique_ptr<clsViewPicture> v;
    // Captured by reference, so the object outlives the lambda and can be checked after it.
    EXPECT_EQ(erroreDi([&] { v = com::CreateObject<clsViewPicture>(QStringLiteral("Pictovu"), QStringLiteral("clsViewPicture")); }), 0);
    EXPECT_TRUE(v);
    com::ImpostaCartellaServer({});
}
