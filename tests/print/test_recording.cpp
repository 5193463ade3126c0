// The recording surface: each kind of operation as the dump writes it, and how recorded operations compare
// and print in a failing test.

#include "model/LabelContent.h"
#include "print/RecordingSurface.h"

#include <gtest/gtest.h>

using namespace kavrel;

namespace {

// Compares the whole dump at once, so a change in the order of operations or fields, in the tabs
// or in the number format shows up here.
TEST(RecordedOps, EachKindDumpsItsFieldsInOrderOnOneLine)
{
    RecordingSurface surface;
    surface.setOrientation(Orientation::Landscape);
    surface.setWidth(12100);
    surface.setHeight(17000.5);
    surface.setFontName(kFaceGothic);
    surface.setFontSize(10.5);
    // The text is recorded with the font in force when it is printed. -0.001 is written as 0
    // without its sign, and the field tag stays out of the dump, so it is checked separately
    // below.
    surface.printAt(-0.001, 56.70, u"産地"_qs, {LabelField::Origin, 2});
    surface.print(QString()); // an empty text moves down and leaves no operation
    // 4.125 is exact as a double and so a true tie; it is written as 4.13, rounded away from zero.
    surface.line(1, 2, 3, 4.125);
    surface.box(40, 30, 20, 10);
    surface.newPage();
    surface.endDoc();

    EXPECT_EQ(surface.dump(), u"Orientation\t2\n"
                              u"Width\t12100\n"
                              u"Height\t17000.5\n"
                              u"Text\t0\t56.7\tＭＳ ゴシック\t10.5\t産地\n"
                              u"Line\t1\t2\t3\t4.13\n"
                              u"Box\t40\t30\t20\t10\n"
                              u"NewPage\n"
                              u"EndDoc\n"_qs);
    ASSERT_EQ(surface.texts().size(), 1);
    EXPECT_EQ(surface.texts()[0].field, (FieldTag{LabelField::Origin, 2}));
}

// Width carries the numbers because its line holds nothing else. Large values stay in plain
// decimals: 123456.789 becomes 123456.79 and gets no exponent.
TEST(RecordedOps, NumbersWithAtMostTwoDecimalsAndNoTrailingZeros)
{
    const struct {
        double value;
        const char *written;
    } cases[] = {
        {0, "0"},           {-0.004, "0"},         {-0.0, "0"},        {100, "100"},
        {10.5, "10.5"},     {0.05, "0.05"},        {0.995, "1"},       {1.255, "1.25"}, // 1.255 is 1.25499... as a double
        {-5730, "-5730"},   {-2810.4, "-2810.4"},  {-0.5, "-0.5"},     {123456.789, "123456.79"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SurfaceOp(SurfaceOp::Width{c.value}).toLine(), u"Width\t"_qs + QLatin1StringView(c.written))
            << c.value;
}

// A difference of 0.0005 twips counts as equal, 0.01 does not. Box corners are compared as given,
// so one rectangle described from opposite corners makes two different operations. With a
// tolerance, two operations that equal a third need not equal each other.
TEST(RecordedOps, SameKindAndPlaceToAThousandthOfATwipIgnoringTheField)
{
    using Op = SurfaceOp;
    const Op::Text text{100, 200, kFaceMincho, 12, u"新潟県"_qs, {LabelField::Origin, 1}};
    const struct {
        const char *name;
        SurfaceOp a, b;
        bool same;
    } cases[] = {
        {"the field is no part of the drawing", text, Op::Text{100, 200, kFaceMincho, 12, u"新潟県"_qs}, true},
        {"within a thousandth", text, Op::Text{100.0005, 199.9995, kFaceMincho, 12, u"新潟県"_qs}, true},
        {"a hundredth apart", text, Op::Text{100.01, 200, kFaceMincho, 12, u"新潟県"_qs}, false},
        {"another face", text, Op::Text{100, 200, kFaceGothic, 12, u"新潟県"_qs}, false},
        {"another size", text, Op::Text{100, 200, kFaceMincho, 11, u"新潟県"_qs}, false},
        {"a line is not a box", Op::Line{1, 2, 3, 4}, Op::Box{1, 2, 3, 4}, false},
        {"a box drawn the other way round", Op::Box{1, 2, 3, 4}, Op::Box{3, 4, 1, 2}, false},
        {"width and height of one value", Op::Width{12100}, Op::Height{12100}, false},
        {"orientations", Op::Orientation{Orientation::Portrait}, Op::Orientation{Orientation::Landscape}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.a == c.b, c.same) << c.name << ": " << c.a << " / " << c.b;
}

TEST(RecordedOps, AFailingComparisonShowsTheOperationAsTheDumpDoes)
{
    // The printed form has blanks where the dump has tabs. A bare Text and a Line wrapped in
    // SurfaceOp are both tried, since the printer is chosen by type.
    EXPECT_EQ(testing::PrintToString(SurfaceOp::Text{1540, 717.5, kFaceMincho, 12, u"精米"_qs}),
              "Text 1540 717.5 ＭＳ 明朝 12 精米");
    EXPECT_EQ(testing::PrintToString(SurfaceOp(SurfaceOp::Line{0, 1, 2, 3})), "Line 0 1 2 3");
}

} // namespace
