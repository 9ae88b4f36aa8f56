/*
 * Reads option text into key and value pairs, then checks them before anything is passed on. Text
 * that starts with a dash is split at white space, other text at colons; both forms give the same
 * kind of pair list, so the checks need not know the form. appendArguments holds each pair against
 * the option table and hands over its result only once the last pair has passed. displayAspect
 * works on the pairs alone, because the table gives the aspect key no ffmpeg option.
 */
#include "tzengineextraparam_p.h"

#include <QRegularExpression>
#include <QVector>

namespace {

// One row of the table. A key has several rows when its values differ by encoder, as profile and
// tag do.
struct Option {
    const char *key;
    // The ffmpeg option written for it; none for what the engine applies itself.
    const char *argument;
    // Encoders (or, with forContainer, containers) the option belongs to;
    // empty for every video encoder.
    QStringList owners;
    // Chooses what owners is compared with: the container's name when true, the video encoder's
    // when false.
    bool forContainer;
    // Written without anchors; appendArguments anchors the whole alternation before matching.
    const char *valuePattern;
};

QStringList names(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *name : list)
        result.append(QLatin1String(name));
    return result;
}

// The table is built on the first call and shared by later ones. A new option needs a row here,
// otherwise appendArguments refuses the whole text that names it.
const QVector<Option> &allowedOptions()
{
    static const QVector<Option> options = {
        {"profile", "-profile:v", names({"libx264"}), false, "baseline|main|high|high10|high422|high444"},
        {"profile", "-profile:v", names({"libx265"}), false, "main|main10|main12|mainstillpicture"},
        {"level", "-level:v", names({"libx264"}), false, "[1-6](\\.[0-2])?|1b"},
        {"tag", "-tag:v", names({"libx265"}), false, "hvc1|hev1"},
        {"tag", "-tag:v", names({"libx264"}), false, "avc1|avc3"},
        {"preset", "-preset:v", names({"libx264", "libx265"}), false,
         "ultrafast|superfast|veryfast|faster|fast|medium|slow|slower|veryslow"},
        {"tune", "-tune:v", names({"libx264"}), false,
         "film|animation|grain|stillimage|fastdecode|zerolatency|psnr|ssim"},
        {"crf", "-crf:v", names({"libx264", "libx265", "libvpx-vp9"}), false, "[0-9]|[1-5][0-9]|6[0-3]"},
        {"g", "-g:v", QStringList(), false, "[1-9][0-9]{0,3}"},
        {"bf", "-bf:v", QStringList(), false, "[0-9]|1[0-6]"},
        {"movflags", "-movflags", names({"mp4", "mov", "ipod", "3gp", "3g2"}), true, "\\+?faststart"},
        {"aspect", nullptr, QStringList(), false, "[1-9][0-9]{0,3}[/:][1-9][0-9]{0,3}"},
    };
    return options;
}

// Options that reach beyond the one input and the one output; they get their
// own reason, everything else unknown the general one.
QString refusalReason(const QString &key)
{
    if (key == QLatin1String("i"))
        return TzEngineExtraParam::tr("\"-i\" would read another input file");
    if (key == QLatin1String("f"))
        return TzEngineExtraParam::tr("\"-f\" would choose another container or a device");
    // Matched by substring, so "filter_complex" gets this reason too. The order of these tests
    // only picks the wording; the key is refused in any case.
    if (key.contains(QLatin1String("filter")) || key.contains(QLatin1String("script")))
        return TzEngineExtraParam::tr("\"-%1\" would read filters or scripts from another file").arg(key);
    if (key == QLatin1String("attach"))
        return TzEngineExtraParam::tr("\"-attach\" would add another file to the output");
    if (key == QLatin1String("dump_attachment"))
        return TzEngineExtraParam::tr("\"-dump_attachment\" would write other files");
    if (key == QLatin1String("y") || key == QLatin1String("n"))
        return TzEngineExtraParam::tr("\"-%1\" would decide about overwriting files other than the output").arg(key);
    return TzEngineExtraParam::tr("\"%1\" is not one of the encoder options a profile may set").arg(key);
}

using Pair = QPair<QString, QString>;

// Expects an option name first, then at most one value: "-crf 20 30" fails because 30 stands where
// a name is due, and so does a lone dash.
bool splitDashForm(const QString &text, QVector<Pair> *pairs)
{
    const QStringList tokens = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        if (!token.startsWith(QLatin1Char('-')) || token.size() < 2)
            return false;
        QString value;
        // A token with a leading dash is the next option, not a value. "-crf -bf 2" therefore
        // gives crf an empty value, which its pattern later refuses.
        if (i + 1 < tokens.size() && !tokens.at(i + 1).startsWith(QLatin1Char('-')))
            value = tokens.at(++i);
        pairs->append({token.mid(1), value});
    }
    return true;
}

// The colon separates items here, so a value cannot hold one: "aspect=16/9" is read, while
// "aspect=16:9" leaves an item "9" without an equals sign and fails.
bool splitColonForm(const QString &text, QVector<Pair> *pairs)
{
    const QStringList items = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const int equals = item.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return false;
        pairs->append({item.left(equals).trimmed(), item.mid(equals + 1).trimmed()});
    }
    return true;
}

// Empty text takes the colon path and gives no pairs, which counts as success.
bool splitPairs(const QString &text, QVector<Pair> *pairs)
{
    const QString trimmed = text.trimmed();
    return trimmed.startsWith(QLatin1Char('-')) ? splitDashForm(trimmed, pairs) : splitColonForm(trimmed, pairs);
}

} // namespace

// The first aspect pair with a well-formed value wins. On false, width and height keep what the
// caller had in them.
bool TzEngineExtraParam::displayAspect(const QString &text, int *width, int *height)
{
    QVector<Pair> pairs;
    if (!splitPairs(text, &pairs))
        return false;
    // Both numbers run from 1 to 9999, so neither side of the ratio can be zero.
    const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,3})[/:]([1-9][0-9]{0,3})$"));
    for (const Pair &pair : qAsConst(pairs)) {
        const QRegularExpressionMatch match = pattern.match(pair.second);
        if (pair.first == QLatin1String("aspect") && match.hasMatch()) {
            *width = match.captured(1).toInt();
            *height = match.captured(2).toInt();
            return true;
        }
    }
    return false;
}

// A value is accepted when some row of its key takes it, even a row for another encoder. With
// libx264, "profile=main10" passes through the libx265 row and is left out without an error, while
// "profile=foo" fits no row and refuses the text.
bool TzEngineExtraParam::appendArguments(const QString &text, const QString &videoCodec, const QString &formatName,
                                         QStringList *arguments, QString *errorString)
{
    QVector<Pair> pairs;
    if (!splitPairs(text, &pairs)) {
        *errorString = tr("cannot read the extra parameter \"%1\"").arg(text);
        return false;
    }

    QStringList added;
    for (const Pair &pair : qAsConst(pairs)) {
        // A stream specifier ("-dump_attachment:t") does not change what an option does.
        const QString key = pair.first.section(QLatin1Char(':'), 0, 0);
        bool known = false;
        bool valueAllowed = false;
        for (const Option &option : allowedOptions()) {
            if (key != QLatin1String(option.key))
                continue;
            known = true;
            // Anchoring covers every alternative, so crf takes 0 to 63 and "630" does not pass on
            // its first two digits.
            const QRegularExpression pattern(QRegularExpression::anchoredPattern(QLatin1String(option.valuePattern)));
            if (!pattern.match(pair.second).hasMatch())
                continue;
            valueAllowed = true;
            const QString &owner = option.forContainer ? formatName : videoCodec;
            // An empty owners list means every video encoder, but still requires one: without a
            // video codec, "g" and "bf" are dropped.
            const bool belongs = option.forContainer ? option.owners.contains(owner)
                                                     : !videoCodec.isEmpty()
                                                           && (option.owners.isEmpty() || option.owners.contains(owner));
            if (belongs) {
                if (option.argument)
                    added << QLatin1String(option.argument) << pair.second;
                // Stops at the first row that belongs, so one pair is written at most once.
                break;
            }
        }
        if (!known) {
            *errorString = refusalReason(key);
            return false;
        }
        if (!valueAllowed) {
            *errorString = tr("\"%1\" does not take the value \"%2\"").arg(key, pair.second);
            return false;
        }
    }
    // Reached only when no pair was refused, which keeps arguments untouched on failure.
    arguments->append(added);
    return true;
}
