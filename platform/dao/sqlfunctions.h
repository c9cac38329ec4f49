#pragma once
// What every connection gets registered: the text collation (no letter case,
// no trailing blanks), the engine's LIKE and the engine's functions, so that
// translated statements (jetsql.h) run as the engine ran them.
struct sqlite3;
#include <QByteArray>
#include <QString>

namespace dao::sqlfunctions {

// Registers on one connection:
// - the collation JETTEXT (kTextCollation) in the present order (below);
// - like(pattern, value): the engine's LIKE, `*` any run, `?` one character,
//   `#` one digit, `[abc]`, `[!abc]`, `[a-z]`, letter case ignored; a `[`
//   that no `]` closes is the character itself;
// - the engine's functions listed by findFunction(), under their own names;
// - the helpers the translation uses for operators: jet_concat (`&`),
//   jet_add (`+`), jet_sub (`-`), jet_idiv (`\`), jet_pow (`^`), and
//   jet_divisor(x), the divisor of a division in a statement that writes:
//   x, or the statement fails (kDivisionByZero) when x is zero.
// Each function is registered for the argument counts it takes, so that the
// target's own functions of the same name with other counts stay available
// (date('now'), trim(x, chars)). Dates are read from and returned as the
// stored text ("YYYY-MM-DD" with " HH:MM:SS" when the time is not midnight);
// `&`, CStr and Format show a stored date as the runtime does ("31/12/2024").
void registerAll(sqlite3 *db);

// The orders of text a file's indexes may have been built in:
// - the present one: letter case and trailing blanks ignored, "" equal to
//   " ", "à" equal to "À"; texts in the order of their letters with the
//   accents set aside ("ÀÈÌ" among the words in "a", before "b"), a text
//   without accents before the same text with them;
// - the earlier one, of the files not marked with the present one: letter
//   case and trailing blanks ignored, the letters by their code (accented
//   capitals after "Z").
enum class TextOrder { Present, Earlier };

// The version of the present order, kept in the header of a file whose
// indexes were built in it (its application id): a file of the earlier order
// has its text indexes rebuilt once, by the first connection that may write
// it; a connection that may not compares in the earlier order until then.
inline constexpr int kTextOrder = 0x4B4E0002;

// Registers JETTEXT on `db` comparing in `*order`, read at each comparison:
// the order of the file's indexes, which another station may change while
// the connection is open (nullptr: the present order).
void registerCollation(sqlite3 *db, const TextOrder *order);

// The present order: <0, 0, >0 (UTF-8 input, not necessarily NUL-terminated).
int compareText(const char *a, int na, const char *b, int nb);
// The same order on texts in memory, for the lists the program sorts itself.
int compareText(const QString &a, const QString &b);
// The earlier order, as compareText.
int compareTextEarlier(const char *a, int na, const char *b, int nb);
// A text as the present order reads it first: its letters without their
// accents and without letter case ("ÀÈÌ" as "aei"). The texts that begin with
// a prefix lie in the order among those whose folded text begins with the
// folded prefix: a walk from the prefix ends past those.
QString foldedText(const QString &s);

// A text's place in the present order worked out once, for a text compared
// many times (the rows of a list sorted by a column): compareKeys(textKey(a),
// textKey(b)) is compareText(a, b), with no text folded again.
struct TextKey {
    QString folded;   // foldedText of the text without its trailing blanks
    QString text;     // the text without its trailing blanks
};
TextKey textKey(const QString &s);
int compareKeys(const TextKey &a, const TextKey &b);

// A statement a function fails (a divisor of zero, a value its column cannot
// hold, an integer division of a number beyond 64 bits) fails with the
// message kLayerError followed by the engine's error number, or the
// runtime's under 3000, which the layer raises.
inline constexpr char kLayerError[] = "jet error ";
inline constexpr char kValueDoesNotFit[] = "jet error 3421";
inline constexpr char kDivisionByZero[] = "jet error 11";
inline constexpr char kOverflow[] = "jet error 6";

// The most arguments one jet_concat call takes; longer chains nest.
inline constexpr int kMaxConcatArgs = 100;

// The engine's LIKE on two texts (the registered like() uses the same match).
bool likeMatch(const QString &value, const QString &pattern);

// What a function of the engine's SQL gives back, for the translation.
enum class ResultKind { Any, Number, Text, Date };

struct FunctionInfo {
    const char *name;      // as registered and as written in translated statements
    int minArgs;
    int maxArgs;
    ResultKind result;
    bool aggregate;
};

// The registered function with that name (any letter case), or nullptr.
const FunctionInfo *findFunction(const QString &name);

} // namespace dao::sqlfunctions
