/*
 * Checks FString::Printf against a table of exact results, then checks that the same table comes
 * out unchanged when the process uses a locale with decimal commas. FormatCases formats every row
 * anew on each call, so the second test can call it before and during the locale change and
 * compare the two sets. The C locale and the C++ global locale are separate process-wide settings,
 * so both are changed and both are put back.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <iostream>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace
{
// Keeps the finished text rather than the format and its arguments, so a row shows the locale in
// force when it was built.
struct FFormatCase
{
    FString Actual;
    const char* Expected;
};

// A table built by calling Printf, so each row shows the format and what it must give.
std::vector<FFormatCase> FormatCases()
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    // Doubles are rounded by their stored value: 1.005 lies just below the tie and gives 1.00,
    // while 2.25 and 0.125 are exact ties and go to the even digit, 2.2 and 0.12. A width counts
    // the sign, so "%03d" of -7 gives "-07". A precision on %s cuts the text, so "%.3s" of
    // "abcdef" gives "abc".
    return {
        {FString::Printf(TEXT("%g"), 0.8f), "0.8"},
        {FString::Printf(TEXT("%g"), 123.456789f), "123.457"},
        {FString::Printf(TEXT("%g"), 6.0f), "6"},
        {FString::Printf(TEXT("%g"), 1e-5), "1e-05"},
        {FString::Printf(TEXT("%g"), 1234567.0), "1.23457e+06"},
        {FString::Printf(TEXT("%g"), 0.0001), "0.0001"},
        {FString::Printf(TEXT("%g"), -0.0), "-0"},
        {FString::Printf(TEXT("%.2f"), 1.005), "1.00"},
        {FString::Printf(TEXT("%.2f"), 12.5), "12.50"},
        {FString::Printf(TEXT("%f"), 1.0 / 3.0), "0.333333"},
        {FString::Printf(TEXT("%5.1f|"), 2.25), "  2.2|"},
        {FString::Printf(TEXT("%-6.1f|"), -2.0), "-2.0  |"},
        {FString::Printf(TEXT("%08.3f"), -3.14159), "-003.142"},
        {FString::Printf(TEXT("%+.1f"), 0.5), "+0.5"},
        {FString::Printf(TEXT("%3.3f"), 1234.5678), "1234.568"},
        {FString::Printf(TEXT("%e"), 12345.678), "1.234568e+04"},
        {FString::Printf(TEXT("%f %f %f"), NaN, Inf, -Inf), "nan inf -inf"},
        {FString::Printf(TEXT("%5f|"), Inf), "  inf|"},
        {FString::Printf(TEXT("%03d"), 7), "007"},
        {FString::Printf(TEXT("%03d"), -7), "-07"},
        {FString::Printf(TEXT("%03d\xC2\xB0%s"), 87, TEXT(" P")), "087\xC2\xB0 P"},
        {FString::Printf(TEXT("%d"), std::numeric_limits<int32>::min()), "-2147483648"},
        {FString::Printf(TEXT("%lld"), std::numeric_limits<int64>::min()), "-9223372036854775808"},
        {FString::Printf(TEXT("%llu"), std::numeric_limits<uint64>::max()), "18446744073709551615"},
        {FString::Printf(TEXT("%s%lld.%02lld"), TEXT("-"), int64(12), int64(5)), "-12.05"},
        {FString::Printf(TEXT("%u"), int32(-1)), "4294967295"},
        {FString::Printf(TEXT("%x %X %#x"), 255, 255, 255), "ff FF 0xff"},
        {FString::Printf(TEXT("%08x"), uint32(0x4000001)), "04000001"},
        {FString::Printf(TEXT("%5d|%-5d|"), 42, 42), "   42|42   |"},
        {FString::Printf(TEXT("%.3d"), 5), "005"},
        {FString::Printf(TEXT("%c%c"), 'o', 'k'), "ok"},
        {FString::Printf(TEXT("100%%")), "100%"},
        {FString::Printf(TEXT("%s"), FString(TEXT("\xC2\xB0 survives"))), "\xC2\xB0 survives"},
        {FString::Printf(TEXT("%s"), static_cast<const TCHAR*>(nullptr)), "(null)"},
        {FString::Printf(TEXT("%.3s|%5s|%-5s|"), TEXT("abcdef"), TEXT("ab"), TEXT("ab")), "abc|   ab|ab   |"},
        {FString::Printf(TEXT("%*d|%.*f"), 4, 7, 2, 0.125), "   7|0.12"},
        {FString::Printf(TEXT("%d %d"), true, static_cast<uint8>(200)), "1 200"},
        // A conversion that does not match its argument writes the value, not the argument's bytes.
        {FString::Printf(TEXT("%d"), 2.75), "2"},
        {FString::Printf(TEXT("%f"), 3), "3.000000"},
        {FString::Printf(TEXT("%s"), 1.5), "1.5"},
        // A missing argument writes nothing; a lone "%" and unknown conversions are written as they are.
        {FString::Printf(TEXT("a%db")), "ab"},
        {FString::Printf(TEXT("50%")), "50%"},
        {FString::Printf(TEXT("%y")), "%y"},
    };
}

TEST(StringPrintf, FormatsLikePrintfInTheCLocale)
{
    // The row number identifies the failing case, because the format string is not kept.
    int32 Row = 0;
    for (const FFormatCase& Case : FormatCases())
    {
        EXPECT_STREQ(*Case.Actual, Case.Expected) << "row " << Row;
        ++Row;
    }
}

// A locale that writes numbers the German way, for the C++ global locale.
struct FCommaNumbers : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, so a formatter that used this
    // locale would write 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST(StringPrintf, SameTextInAnotherLocale)
{
    std::vector<std::string> Before;
    for (const FFormatCase& Case : FormatCases())
    {
        Before.push_back(*Case.Actual);
    }
    // The new locale owns the facet and deletes it, so nothing here frees it. The call returns the
    // previous global locale for restoring later.
    const std::locale OldGlobal = std::locale::global(std::locale(std::locale::classic(), new FCommaNumbers));
    // Copied into a string, because later setlocale calls may overwrite the text behind the
    // returned pointer.
    const std::string OldC = std::setlocale(LC_ALL, nullptr);
    bool bCommaCLocale = false;
    // Locale names differ between platforms, so the first installed one that really uses a decimal
    // comma is taken.
    for (const char* Name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "German_Germany.1252"})
    {
        if (std::setlocale(LC_ALL, Name) && std::localeconv()->decimal_point[0] == ',')
        {
            bCommaCLocale = true;
            break;
        }
    }
    // Must run while both locales are changed, as must the parse below, where a comma locale could
    // stop reading "12.5" at the dot and give 12.
    const std::vector<FFormatCase> After = FormatCases();
    double Parsed = 0.0;
    const bool bParsed = LexTryParseString(Parsed, TEXT("12.5"));
    // Put back before the expectations, since a failing ASSERT leaves the test at once and would
    // leave later tests with the wrong locale.
    std::setlocale(LC_ALL, OldC.c_str());
    std::locale::global(OldGlobal);

    if (!bCommaCLocale)
    {
        // Without such a locale the test still runs, but this says that it proves less.
        std::cout << "no comma-decimal C locale installed: only the C++ global locale was changed\n";
    }
    // Stops here on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(After.size(), Before.size());
    for (size_t Row = 0; Row < After.size(); ++Row)
    {
        EXPECT_STREQ(*After[Row].Actual, Before[Row].c_str()) << "row " << Row;
    }
    EXPECT_TRUE(bParsed);
    EXPECT_EQ(Parsed, 12.5);
    EXPECT_STREQ(*FString::SanitizeFloat(0.5), "0.5");
}
} // namespace
