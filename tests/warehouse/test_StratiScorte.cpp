// The yearly layer texts "Lifo"/"Fifo": numbers into their fields, records
// read back, the push of a closed year.
#include "FunzioniComuniScorte.h"
#include <gtest/gtest.h>
#include "support/Testo.h"

using namespace FunzioniComuni;
using namespace Qt::Literals::StringLiterals;

namespace {

struct CasoCampo {
    std::optional<double> numero;
    int larghezza, decimali;
    std::optional<QString> atteso;
};

TEST(StratiScorte, NumbersIntoTheirFields)
{
    const CasoCampo casi[] = {
        {12.0, 10, 3, u"12,       "_s},          // the comma without decimals
        {0.0, 10, 3, u",         "_s},           // zero is the comma alone
        {0.5, 10, 3, u",5        "_s},
        {-2.25, 10, 3, u"-2,25     "_s},
        {std::nullopt, 10, 3, QString(10, u' ')},   // nothing typed: a blank field
        {1234567.5678, 10, 3, u"1234567,57"_s},   // decimals that do not fit are rounded, never cut
        {123456789.7, 10, 3, u"123456790,"_s},
        {1234567890.0, 10, 3, std::nullopt},     // "1234567890," does not fit
        {1234.123456, 11, 5, u"1234,12346 "_s},
        {12345678901.0, 11, 5, std::nullopt},    // an 11-character amount cannot take its comma
        {1234567890.0, 11, 5, u"1234567890,"_s},
    };
    for (const CasoCampo &c : casi)
        EXPECT_EQ(CampoNumeroStrato(c.numero, c.larghezza, c.decimali), c.atteso)
            << (c.numero ? *c.numero : -1) << " in " << c.larghezza;
}

TEST(StratiScorte, FieldsReadBack)
{
    const std::pair<QString, double> casi[] = {
        {u"12,       "_s, 12}, {u",         "_s, 0}, {QString(21, u' '), 0}, {u"1234567,57"_s, 1234567.57},
        {u"-2,25"_s, -2.25},   {u"abc"_s, 0},         {u"1.234,5"_s, 1234.5},
    };
    for (const auto &[campo, atteso] : casi)
        EXPECT_DOUBLE_EQ(NumeroCampoStrato(campo), atteso) << campo.toStdString();
}

TEST(StratiScorte, RecordsWrittenAndReadAtTheirPlaces)
{
    const auto r0 = ComponiRecordStrato(2024, 10.0, 150.5);
    const auto r1 = ComponiRecordStrato(2023, std::nullopt, std::nullopt);
    ASSERT_TRUE(r0 && r1);
    const QString t = ScriviStrati({*r0, *r1});
    ASSERT_EQ(t.size(), 250);
    EXPECT_EQ(t.left(50), u"202410,       150,5      2023                     "_s);
    EXPECT_EQ(t.mid(50), QString(200, u' '));
    const QVector<RecordStrato> letti = LeggiStrati(t);
    ASSERT_EQ(letti.size(), 10);
    EXPECT_EQ(letti[0].numeroAnno(), 2024);
    EXPECT_DOUBLE_EQ(letti[0].numeroQuantita(), 10);
    EXPECT_DOUBLE_EQ(letti[0].numeroImporto(), 150.5);
    EXPECT_TRUE(letti[1].quantitaVuota() && letti[1].importoVuoto());
    EXPECT_EQ(letti[2].numeroAnno(), 0);
    // A Null or short text reads as blank records.
    EXPECT_EQ(LeggiStrati(QString()).size(), 10);
    EXPECT_FALSE(ComponiRecordStrato(2024, 1e10, 0));
}

TEST(StratiScorte, ThePushOfAClosedYear)
{
    // Years 2023 .. 2014 held, plus a stray 1990 in place of 2016.
    QVector<RecordStrato> vecchi;
    for (int y = 2023; y >= 2014; --y)
        vecchi << *ComponiRecordStrato(y == 2016 ? 1990 : y, double(y - 2000), double(y - 2000) * 10);
    // 2021 missing: moved to the end as a stray of another year's place.
    std::swap(vecchi[2], vecchi[9]);
    vecchi[9].anno = u"2031"_s;
    const QString nuovo = SpingiStrati(ScriviStrati(vecchi), *ComponiRecordStrato(2024, 7.0, 70.0), 2024);
    const QVector<RecordStrato> r = LeggiStrati(nuovo);
    ASSERT_EQ(nuovo.size(), 250);
    QStringList anni;
    for (const RecordStrato &s : r)
        anni << s.anno;
    EXPECT_EQ(anni.join(u' '), u"2024 2023 2022 2021 2020 2019 2018 2017 2016 2015"_s);
    EXPECT_DOUBLE_EQ(r[0].numeroQuantita(), 7);
    EXPECT_EQ(r[1].quantita, vecchi[0].quantita);   // copied as they stand
    EXPECT_EQ(r[1].importo, vecchi[0].importo);
    EXPECT_EQ(nuovo.mid(75, 25), u"2021"_s + QString(21, u' '));   // missing year: 21 blanks
    EXPECT_EQ(nuovo.mid(200, 25), u"2016"_s + QString(21, u' '));  // the 1990 record dropped
    // 2014 (ten years before the closed one) is gone.
    EXPECT_FALSE(nuovo.contains(u"2014"_s));
}

} // namespace
