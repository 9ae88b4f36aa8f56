// loadProfileFromDB of generated catalogues (20,000 profiles in 453 top-level
// groups with 60,000 links and 200 icon files; then 65,534 profiles, every id
// a model index can carry) against plain scans of the same tables in the same
// run: one pass over each table, every column the loader uses read, the
// floor of any loader. Prints both in milliseconds, their ratio (the load
// alone; the model's teardown is printed apart) and the peak
// memory per profile. Usage: bench_catalogueload [folder to keep the catalogues in]

#include <TzProfileModel>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Sizes of one generated catalogue. Ids above topLevel are sub-groups, 1000 - 453 = 547 of them
// here. generate() takes remainders by topLevel - 3 and by groups - topLevel, so topLevel must be
// above 3 and groups above topLevel. With fewer than three sub-groups, the links of one profile
// would fall on the same group.
struct Shape
{
    int profiles;
    int groups;
    int topLevel; // ids 1 to topLevel; 1 to 3 are the special groups
};

const Shape Shapes[] = {
    {20000, 1000, 453},
    {65534, 1000, 453},
};
const int LinksPerProfile = 3;
const int IconCount = 100; // small and large: 200 files
// The generated rows and the load must name the same set, so both take it from here.
const int SetID = 1;
const int Rounds = 5;
// The highest passing ratio of the best load to the best scan through a default SQLite connection.
const double Target = 1.5;

// Runs every statement in the string, up to the first that fails, so a whole schema can be passed
// at once. The error text is dropped and only success is told.
bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs one statement with bound integers and texts.
class Insert
{
public:
    // A failed prepare leaves the statement null. SQLite then refuses to bind or step it, so the
    // error shows as run() returning false and needs no check here.
    Insert(sqlite3 *db, const char *sql)
    {
        sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr);
    }
    ~Insert() { sqlite3_finalize(m_statement); }

    Insert &integer(int value)
    {
        // SQLite counts parameters from 1, hence the increment before use. Values go to the
        // question marks in call order, so a chain must follow the order of the statement's
        // placeholders.
        sqlite3_bind_int(m_statement, ++m_column, value);
        return *this;
    }
    Insert &text(const QByteArray &value)
    {
        // SQLITE_TRANSIENT makes SQLite take its own copy. The binding outlasts run(), while the
        // QByteArray passed in is often a temporary that ends with the caller's statement.
        sqlite3_bind_text(m_statement, ++m_column, value.constData(), value.size(), SQLITE_TRANSIENT);
        return *this;
    }
    bool run()
    {
        const bool done = sqlite3_step(m_statement) == SQLITE_DONE;
        // Makes the statement ready for the next row. A reset keeps the old bindings, so each row
        // has to bind all its parameters again, starting from the first.
        sqlite3_reset(m_statement);
        m_column = 0;
        return done;
    }

private:
    sqlite3_stmt *m_statement = nullptr;
    int m_column = 0;
};

// Writes one catalogue in a single transaction, then the icon files its profiles name. All values
// derive from the ids, so each run gives the same rows. The first failure clears ok, which ends
// the loops and skips the later steps.
bool generate(const Shape &shape, const QString &dbPath, const QString &iconFolder)
{
    QFile schemaFile(QStringLiteral(TZPROFILE_SCHEMA_FILE));
    if (!schemaFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray schema = schemaFile.readAll();

    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(dbPath).constData(), &db) != SQLITE_OK)
        return false;
    // One transaction spans all the inserts; otherwise SQLite would commit each row on its own,
    // which is far slower for tens of thousands of rows.
    bool ok = exec(db, schema.constData()) && exec(db, "BEGIN");
    {
        // The inserts live in a block of their own so that their statements are finalized before
        // the connection closes: sqlite3_close refuses to close one that still has open
        // statements.
        Insert group(db, "insert into profile_group (id, name, description, icon, os_restraint, flags) "
                         "values (?, ?, ?, ?, 0, ?)");
        Insert inclusive(db, "insert into profile_set_group_inclusive (set_id, group_id, visible, sequence) "
                             "values (?, ?, ?, ?)");
        Insert hierarchy(db, "insert into profile_group_group (parent_id, child_id, sequence) values (?, ?, ?)");
        // The 3d_ columns are quoted because a plain SQL name cannot start with a digit. Columns
        // that are the same for all profiles are literals, the others are bound in the order
        // listed.
        Insert profile(db, "insert into profile_item (id, name, description, icon, icon_large, format_ext, "
                           "format_name, audio_format, video_codec_name, width, height, keep_ori_frame_rate, "
                           "frame_rate, video_bitrate, audio_codec_name, sample_rate, channel, audio_bitrate, "
                           "extra_param, video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, "
                           "sample_rates, channels, audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", "
                           "\"3d_switch_LR\", flags) values (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, 30, ?, 'aac', "
                           "44100, 2, 128000, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)");
        Insert link(db, "insert into profile_group_item (group_id, item_id, sequence) values (?, ?, ?)");
        Insert exclusive(db, "insert into profile_set_item_exclusive (set_id, group_id, item_id) values (?, ?, ?)");

        const char *special[] = {"All Profiles", "Recent Used", "User Defined"};
        const int GroupCount = shape.groups;
        const int TopLevelCount = shape.topLevel;
        // The next free sequence per group, indexed by id, so slot 0 stays unused. Top-level
        // groups count their child groups here and sub-groups their profiles, so the two
        // numberings never mix.
        QVector<int> nextSequence(GroupCount + 1, 0);
        for (int id = 1; id <= GroupCount && ok; ++id) {
            const QByteArray name = id <= 3 ? QByteArray(special[id - 1])
                                            : (id <= TopLevelCount ? "Family " : "Model ") + QByteArray::number(id);
            // Every group gets a row in the set, with its id as sequence; only the top-level ones
            // are marked visible.
            ok = group.integer(id).text(name).text("Profiles for " + name)
                     .text("group_" + QByteArray::number(id % 20) + ".png").integer(id % 17 == 0 ? 1 : 0).run()
                 && inclusive.integer(SetID).integer(id).integer(id <= TopLevelCount ? 1 : 0).integer(id).run();
            if (ok && id > TopLevelCount) {
                // Deals the sub-groups in turn to the top-level groups after the three special
                // ones. With 453 top-level groups, 454 goes under 4, 903 under 453, and 904 under
                // 4 again as its second child, sequence 1.
                const int parent = 4 + (id - TopLevelCount - 1) % (TopLevelCount - 3);
                ok = hierarchy.integer(parent).integer(id).integer(nextSequence[parent]++).run();
            }
        }

        // In these lists commas part the entries, and a $ parts a value from its text. The
        // resolutions have values alone.
        const QByteArray codecs = "libx264$H.264,mpeg4$MPEG-4,libx265$H.265/HEVC";
        const QByteArray frameRates = "0$Keep Original,23$23.976,24$24,25$25,30$29.97,50$50,60$59.94";
        const QByteArray sampleRates = "22050$22050 Hz,32000$32000 Hz,44100$44100 Hz,48000$48000 Hz";
        const QByteArray channels = "1$Mono,2$Stereo,6$5.1";
        const QByteArray audioBitRates = "64000$64 kbps,96000$96 kbps,128000$128 kbps,160000$160 kbps,"
                                         "192000$192 kbps,256000$256 kbps,320000$320 kbps";
        const QByteArray resolutions[] = {"1920*1080,1280*720,960*540,854*480,640*360",
                                          "1280*720,960*540,854*480,640*360",
                                          "3840*2160,2560*1440,1920*1080,1280*720"};
        const QByteArray videoBitRates[] = {"2000$2000 kbps,3000$3000 kbps,4000$4000 kbps,6000$6000 kbps,8000$8000 kbps",
                                            "1000$1000 kbps,1500$1500 kbps,2000$2000 kbps,3000$3000 kbps",
                                            "12000$12000 kbps,16000$16000 kbps,20000$20000 kbps,35000$35000 kbps"};
        const int widths[] = {1920, 1280, 3840};
        const int heights[] = {1080, 720, 2160};
        const int subGroups = GroupCount - TopLevelCount;
        for (int id = 1; id <= shape.profiles && ok; ++id) {
            // Picks matching width, height, resolutions and bit rates. Id 7 has kind 1: "Device 1
            // Video 720p", 1280x720, bit rate 3000. Id 4 gets the same name, so names are not
            // unique in the catalogue.
            const int kind = id % 3;
            const QByteArray icon = "icon_" + QByteArray::number(id % IconCount);
            ok = profile.integer(id)
                     .text("Device " + QByteArray::number(id / 4) + " Video " + QByteArray::number(heights[kind]) + "p")
                     .text("H.264 video at " + QByteArray::number(widths[kind]) + "x"
                           + QByteArray::number(heights[kind]) + " with AAC audio")
                     .text(icon + ".png").text(icon + "_large.png").text("mp4").text("mp4").text("libx264")
                     .integer(widths[kind]).integer(heights[kind]).integer(2000 + kind * 1000)
                     .text("profile=high:level=4.1").text(codecs).text(resolutions[kind]).text(frameRates)
                     .text(videoBitRates[kind]).text("aac$AAC,libmp3lame$MP3").text(sampleRates).text(channels)
                     .text(audioBitRates)
                     .run();
            for (int n = 0; n < LinksPerProfile && ok; ++n) {
                // Spreads a profile's links a third of the sub-groups apart, so they reach three
                // different groups. With 547 sub-groups the step is 182, and profile 1 lands in
                // 455, 637 and 819.
                const int groupID = TopLevelCount + 1 + (id + n * (subGroups / LinksPerProfile)) % subGroups;
                ok = link.integer(groupID).integer(id).integer(nextSequence[groupID]++).run();
                // Every hundredth profile also gets an exclusive row for its first group, which
                // makes 200 rows for 20,000 profiles.
                if (ok && n == 0 && id % 100 == 0)
                    ok = exclusive.integer(SetID).integer(groupID).integer(id).run();
            }
        }
    }
    // After a failure nothing is committed, and closing the connection rolls the open transaction
    // back.
    ok = ok && exec(db, "COMMIT");
    sqlite3_close(db);

    for (int i = 0; i < IconCount && ok; ++i) {
        // Both catalogues share the folder, so the second finds the icons of the first and does
        // not draw them again.
        if (QFile::exists(QStringLiteral("%1/icon_%2.png").arg(iconFolder).arg(i)))
            continue;
        for (int size : {32, 48}) {
            QImage image(size, size, QImage::Format_ARGB32);
            // Steps the hue by 3.6 degrees per icon, cut to whole degrees: icon 25 gets 90 and
            // icon 99 gets 356, within the 0 to 359 that fromHsv accepts.
            image.fill(QColor::fromHsv(i * 360 / IconCount, 180, 200));
            const QString name = QStringLiteral("%1/icon_%2%3.png")
                                     .arg(iconFolder)
                                     .arg(i)
                                     .arg(size == 48 ? QStringLiteral("_large") : QString());
            ok = image.save(name, "PNG");
        }
    }
    return ok;
}

// Steps through every row the loader reads, with the same queries, reading
// each column the way the loader needs it.
qint64 scanRows(sqlite3 *db, const QByteArray &sql)
{
    // Every value read goes into the sum, so that no read is without use. For a text, its length
    // and first byte are added; a NULL column reads as 0.
    qint64 checksum = 0;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, nullptr) != SQLITE_OK)
        return 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
                checksum += sqlite3_column_bytes(statement, column) + sqlite3_column_text(statement, column)[0];
            else
                checksum += sqlite3_column_int(statement, column);
        }
    }
    sqlite3_finalize(statement);
    return checksum;
}

// One plain pass over every table the loader reads, each column it uses read.
// SQLite's default connection takes a mutex in every call; Qt's driver opens
// its connection without (SQLITE_OPEN_NOMUTEX), which makes the lower floor.
qint64 plainScans(const QString &dbPath, int openFlags)
{
    // Opening and closing the connection are part of each timed pass.
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READONLY | openFlags, nullptr) != SQLITE_OK)
        return 0;
    qint64 checksum = 0;
    checksum += scanRows(db, "select set_id, group_id, visible, sequence from profile_set_group_inclusive");
    checksum += scanRows(db, "select id, name, description, icon, os_restraint, flags from profile_group");
    checksum += scanRows(db, "select parent_id, child_id, sequence from profile_group_group");
    checksum += scanRows(db, "select group_id, item_id, sequence from profile_group_item");
    checksum += scanRows(db, "select set_id, group_id, item_id from profile_set_item_exclusive");
    checksum += scanRows(db, "select id, name, description, icon, icon_large, format_ext, format_name, audio_format, "
                             "video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, "
                             "audio_codec_name, sample_rate, channel, audio_bitrate, extra_param, video_codecs, "
                             "resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, "
                             "audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags "
                             "from profile_item");
    sqlite3_close(db);
    return checksum;
}

// The process's peak resident size in kB, from /proc/self/status.
qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmHWM:    5120 kB" gives 5120: the six characters of the key go first,
        // then the padding and the unit. -1 stands for no figure.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lets the peak start again from the current size (Linux 4.0 and later).
bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The fastest of the rounds; each pass answers the nanoseconds it took.
qint64 best(const std::function<qint64()> &pass)
{
    qint64 fastest = std::numeric_limits<qint64>::max();
    for (int round = 0; round < Rounds; ++round)
        fastest = std::min(fastest, pass());
    // At least 1, because the results serve as divisors in the ratios.
    return std::max<qint64>(fastest, 1);
}

qint64 timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed();
}

double milliseconds(qint64 nanoseconds)
{
    return nanoseconds / 1e6;
}

// Prints the figures of one catalogue; false when the load fails.
bool measure(const Shape &shape, const QDir &dir, QTextStream &out, double &ratio)
{
    const QString dbPath = dir.filePath(QStringLiteral("catalogue-%1.db").arg(shape.profiles));
    // A kept folder may hold the database of an earlier run; its rows would clash with the new
    // ones, whose ids start at 1 again.
    QFile::remove(dbPath);
    if (!generate(shape, dbPath, dir.path())) {
        out << "cannot generate the catalogue in " << dir.path() << Qt::endl;
        return false;
    }

    // Collects the results of all scans and loads and is printed at the end, so that the timed
    // work has a visible use.
    qint64 checksum = 0;
    const qint64 scan = best([&] { return timed([&] { checksum += plainScans(dbPath, 0); }); });
    const qint64 scanNoMutex = best([&] { return timed([&] { checksum += plainScans(dbPath, SQLITE_OPEN_NOMUTEX); }); });

    // The first load decodes the icons; its peak is the memory a host pays.
    const bool peakReset = resetPeak();
    const qint64 peakBefore = peakKiB();
    QElapsedTimer firstTimer;
    firstTimer.start();
    int loaded = 0;
    {
        TzProfileModel model;
        if (!model.loadProfileFromDB(dbPath, SetID, dir.path(), QString(), QString())) {
            out << "loadProfileFromDB failed" << Qt::endl;
            return false;
        }
        // Copied out because the model ends with this block, while the count is needed for the
        // report.
        loaded = model.cachedItemCount();
    }
    // Taken after the block, so it spans the model's destruction as well as its load.
    const qint64 first = firstTimer.nsecsElapsed();
    // The peak is a high-water mark, so it still shows the load's memory although the model is
    // gone.
    const qint64 peakAfter = peakKiB();

    // A host waits for the load; the model's end comes when the host quits.
    // The two are timed apart.
    qint64 teardown = std::numeric_limits<qint64>::max();
    // The model sits in a unique_ptr so that reset() can end it inside a timer of its own. Only
    // the load's time goes back to best(); the fastest teardown is kept on the side and may come
    // from another round.
    const qint64 load = best([&] {
        auto model = std::make_unique<TzProfileModel>();
        const qint64 loading = timed([&] {
            model->loadProfileFromDB(dbPath, SetID, dir.path(), QString(), QString());
            checksum += model->cachedItemCount();
        });
        teardown = std::min(teardown, timed([&] { model.reset(); }));
        return loading;
    });

    // Handed to main() for the verdict. The ratio to the scans without the mutex is only printed.
    ratio = double(load) / double(scan);
    out << "catalogue: " << loaded << " profiles, " << shape.groups << " groups (" << shape.topLevel
        << " top-level), " << shape.profiles * LinksPerProfile << " links, " << 2 * IconCount
        << " icon files (checksum " << checksum << ")" << Qt::endl;
    out << "  plain table scans:  " << QString::number(milliseconds(scan), 'f', 1) << " ms (best of " << Rounds
        << "; " << QString::number(milliseconds(scanNoMutex), 'f', 1) << " ms without SQLite's call mutex)"
        << Qt::endl;
    out << "  loadProfileFromDB:  " << QString::number(milliseconds(load), 'f', 1) << " ms (best of " << Rounds
        << "; first load " << QString::number(milliseconds(first), 'f', 1) << " ms)" << Qt::endl;
    out << "  model teardown:     " << QString::number(milliseconds(teardown), 'f', 1) << " ms (best of " << Rounds
        << ", not in the ratio)" << Qt::endl;
    out << "  ratio:              " << QString::number(ratio, 'f', 2) << " (target <= " << Target << "; "
        << QString::number(double(load) / double(scanNoMutex), 'f', 2) << " to the scans without the mutex)"
        << Qt::endl;
    // Skipped when either peak is unknown, or when no profile was loaded to divide by. A growth of
    // 20,000 KiB over 20,000 profiles prints as 1024 bytes each.
    if (peakBefore >= 0 && peakAfter >= 0 && loaded > 0) {
        out << "  peak memory:        " << QString::number((peakAfter - peakBefore) * 1024.0 / loaded, 'f', 0)
            << " bytes per profile" << (peakReset ? "" : " (peak not reset: upper bound of the growth)") << Qt::endl;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin when constructed. A
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    // An optional folder keeps the generated catalogues for a closer look.
    QTemporaryDir temporary;
    // The temporary folder is removed with its object, so that object has to live until both
    // catalogues are measured.
    const QStringList args = QCoreApplication::arguments();
    const QDir dir(args.size() > 1 ? args.at(1) : temporary.path());
    // Creates the chosen folder, with its parents, if it is not there yet.
    if (!temporary.isValid() || !dir.mkpath(QStringLiteral(".")))
        return 1;

    // The goal holds for both catalogues: the load stays linear.
    bool met = true;
    for (const Shape &shape : Shapes) {
        double ratio = 0;
        if (!measure(shape, dir, out, ratio))
            return 1;
        // A missed target does not end the loop, so the figures of both catalogues are printed; a
        // failed generation or load does.
        met = met && ratio <= Target;
    }
    return met ? 0 : 1;
}
