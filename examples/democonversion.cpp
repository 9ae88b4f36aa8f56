/*
 * Drives a conversion queue from a row of widgets and from two extra columns in a tree of files.
 * Each tree item is tied to one queue job when its row is added or restored, and the row's state
 * is then read from the queue rather than kept here, so the queue's signals only have to repaint
 * rows and update the buttons. A job waits in a held queue, may first have to answer a probe that
 * blocks Convert, and joins the list of the current run when a run starts or takes it in. When the
 * queue runs out it is held again, and that list stays for the summary and the overall bar.
 */
#include "democonversion.h"

#include "demotask.h"

#include <CIInput>
#include <TzConversionQueue>
#include <TzMediaProbe>
#include <TzProfileChoice>
#include <TzProfileGroup>
#include <TzProfileItem>
#include <TzProfileModel>
#include <TzSizeEstimate>
#include <UxMessageBox>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeWidget>

namespace {

// The constructor appends its two headers after the tree's own columns, so these numbers hold only
// for a tree that comes with exactly three columns, 0 to 2.
const int progressColumn = 3;
const int resultColumn = 4;

QString folderKey()
{
    return QStringLiteral("conversion/outputFolder");
}

// Every encoder the catalogue's profiles name or offer.
QStringList encoderNames(const TzProfileModel *model)
{
    QStringList names;
    const TzProfileGroup *all = model->groupAll();
    for (int i = 0; all && i < all->itemCount(); ++i) {
        const TzProfileItem *profile = all->item(i);
        if (!profile)
            continue;
        names << profile->videoCodecName.trimmed() << profile->audioCodecName.trimmed();
        // The two lists are joined with a comma so that one parse covers both. An empty list
        // leaves an empty entry at worst, which is dropped below.
        const QList<TzProfileChoice> offered = TzProfileChoice::fromList(profile->videoCodecs + QLatin1Char(',') + profile->audioCodecs);
        for (const TzProfileChoice &choice : offered)
            names << choice.value.trimmed();
    }
    names.removeDuplicates();
    // A null QString compares equal to an empty one, so this drops the blanks left by profiles
    // that name no video or audio codec.
    names.removeAll(QString());
    return names;
}

} // namespace

DemoConversion::DemoConversion(TzProfileModel *model, QTreeWidget *files, const QString &settingsFolder, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_files(files)
    , m_settingsFile(QDir(settingsFolder).filePath(QStringLiteral("demo.ini")))
{
    setObjectName(QStringLiteral("DemoConversion"));
    m_queue = new TzConversionQueue(this);
    // Files wait for Convert; a run holds the queue again when it ends.
    m_queue->setRunning(false);

    QStringList headers;
    for (int column = 0; column < m_files->columnCount(); ++column)
        headers << m_files->headerItem()->text(column);
    headers << tr("Progress") << tr("Result");
    // Setting more labels than there are columns widens the tree, which is what makes the progress
    // and result columns exist.
    m_files->setHeaderLabels(headers);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("Output fol&der:"), this);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("editOutputFolder"));
    label->setBuddy(m_folder);
    m_browse = new QPushButton(tr("&Browse..."), this);
    m_browse->setObjectName(QStringLiteral("btnOutputFolder"));
    m_openFolder = new QPushButton(tr("Open output folder"), this);
    m_openFolder->setObjectName(QStringLiteral("btnOpenOutputFolder"));
    m_convert = new QPushButton(tr("&Convert"), this);
    m_convert->setObjectName(QStringLiteral("btnConvert"));
    m_cancel = new QPushButton(tr("Cancel A&ll"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_overall = new QProgressBar(this);
    m_overall->setObjectName(QStringLiteral("progressOverall"));
    // The bars count in thousandths, so a fraction of 0.256 becomes 256 and moves the bar between
    // whole percents, while %p still reads 25%.
    m_overall->setRange(0, 1000);
    m_overall->setValue(0);
    m_overall->setFormat(tr("%p%"));
    layout->addWidget(label);
    layout->addWidget(m_folder, 1);
    layout->addWidget(m_browse);
    layout->addWidget(m_openFolder);
    layout->addWidget(m_convert);
    layout->addWidget(m_cancel);
    layout->addWidget(m_overall);

    const QSettings settings(m_settingsFile, QSettings::IniFormat);
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // Setting the text from code does not raise editingFinished, so the fallback folder is shown
    // here without being saved as the user's choice.
    m_folder->setText(QDir::toNativeSeparators(settings.value(folderKey(), fallback).toString()));

    connect(m_browse, &QPushButton::clicked, this, &DemoConversion::chooseOutputFolder);
    connect(m_openFolder, &QPushButton::clicked, this, &DemoConversion::openFolderRequested);
    connect(m_convert, &QPushButton::clicked, this, &DemoConversion::startRequested);
    connect(m_cancel, &QPushButton::clicked, this, &DemoConversion::cancel);
    connect(m_folder, &QLineEdit::editingFinished, this, [this]() { setOutputFolder(m_folder->text()); });
    connect(m_queue, &QAbstractItemModel::dataChanged, this, &DemoConversion::onItemChanged);
    connect(m_queue, &TzConversionQueue::jobProbed, this, &DemoConversion::answerProbe);
    connect(m_queue, &TzConversionQueue::jobStarted, this, &DemoConversion::rowStateChanged);
    connect(m_queue, &TzConversionQueue::jobFinished, this, &DemoConversion::rowStateChanged);
    // Cancelled before its probe answered: what the file holds is never
    // known, and its row stays as it ended.
    connect(m_queue, &TzConversionQueue::jobFinished, this, [this](int job) {
        // A job whose probe has answered is no longer in m_probing, so a conversion that ends in
        // the usual way passes by here.
        if (m_probing.contains(job))
            tellProbed(job, QString());
    });
    connect(m_queue, &TzConversionQueue::overallProgressChanged, this, &DemoConversion::updateOverall);
    // Waiting rows read as queued while the queue runs.
    connect(m_queue, &TzConversionQueue::runningChanged, this, [this]() {
        for (QTreeWidgetItem *item : qAsConst(m_itemOfJob))
            showRow(item);
        updateButtons();
    });
    connect(m_queue, &TzConversionQueue::allFinished, this, &DemoConversion::onQueueEnded);
    updateButtons();
}

DemoConversion::~DemoConversion() = default;

void DemoConversion::prefetchCapabilities()
{
    // The settings dialog's check then answers without running ffmpeg on
    // the GUI thread.
    m_capabilities.prefetch(encoderNames(m_model), this);
}

bool DemoConversion::keepQueueIn(const QString &filePath)
{
    // The lock beside the file needs its folder.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    return m_queue->setFileName(filePath);
}

QList<QTreeWidgetItem *> DemoConversion::restoredRows(QVector<DemoTask> *tasks)
{
    QList<QTreeWidgetItem *> items;
    const QVector<int> jobs = m_queue->ids();
    for (int job : jobs) {
        // A job that already has a row is skipped, so a second call gives rows only to jobs that
        // have none.
        if (m_itemOfJob.contains(job))
            continue;
        // Made without a tree as parent: the caller has to insert it and owns it until then.
        auto *item = new QTreeWidgetItem;
        adopt(item, job);
        items << item;
        // Works only after adopt(), because task() finds the job through m_jobOfItem. Each new
        // item appends one task, in the same order as the returned items.
        tasks->append(task(item));
        // What ended last time is shown as it ended.
        m_runJobs << job;
        awaitProbe(job);
    }
    updateOverall();
    return items;
}

void DemoConversion::adopt(QTreeWidgetItem *item, int job)
{
    // The two hashes mirror each other. They are filled only here and emptied only in removeRow(),
    // and a change to one without the other would leave signals or row calls pointing at the wrong
    // job.
    m_itemOfJob.insert(job, item);
    m_jobOfItem.insert(item, job);
}

// Only a probe still to answer is waited for: with no ffprobe to run, the
// queue has answered, empty, before addFile() returned.
void DemoConversion::awaitProbe(int job)
{
    if (m_queue->state(job) != TzConversionQueue::Probing)
        return;
    m_probing.insert(job);
    updateButtons();
}

// The queue probes each file anyway, for its length: its answer also tells
// whether the file holds anything to convert.
void DemoConversion::answerProbe(int job)
{
    // An answer nobody waits for is dropped: the row was removed, or the job was never in the
    // Probing state when awaitProbe() looked.
    if (!m_probing.contains(job))
        return;
    const TzMediaProbe probe = m_queue->probe(job);
    // One stream of either kind is enough. A file with sound alone passes here, and showRow()
    // warns about it if its profile makes videos.
    const bool usable = probe.hasVideo() || probe.hasAudio();
    tellProbed(job, usable ? QString() : probe.errorString());
}

void DemoConversion::tellProbed(int job, const QString &why)
{
    // Taken out before the signal, so that a listener may call removeRow() from inputProbed().
    // That call then finds nothing being probed and stays silent, and probesFinished() is sent
    // once, from here.
    m_probing.remove(job);
    Q_EMIT inputProbed(m_itemOfJob.value(job), why);
    updateButtons();
    if (m_probing.isEmpty())
        Q_EMIT probesFinished();
}

bool DemoConversion::isProbing() const
{
    return !m_probing.isEmpty();
}

bool DemoConversion::addRow(QTreeWidgetItem *item, const DemoTask &task, QString *why)
{
    // The why pointer is written without a check, so it must not be null. On each failure the item
    // stays tied to no job and the caller still has to deal with it.
    const TzProfileItem *profile = m_model->profileByID(task.profileID);
    if (!profile) {
        *why = tr("The file has no profile.");
        return false;
    }
    // The 3D settings of one task go into a local copy, since changing the catalogue's profile
    // would change it for every file that uses it.
    TzProfileItem settings(profile, nullptr);
    // A copy takes the settings, not the profile's place in the catalogue.
    settings.setProfileID(profile->profileID());
    task.apply3DSettings(&settings);
    const int job = m_queue->addFile(settings, &task.output, task.filePath, outputFolder(), why);
    if (job < 0)
        return false;
    // The profile's own zoom mode came with it; the task's is the same.
    adopt(item, job);
    // Comes after adopt(), because the probe's answer is passed on with the item that m_itemOfJob
    // holds for the job.
    awaitProbe(job);
    // During a run the new job is counted in its progress and summary and gets a bar at once.
    // Otherwise it stays Ready, without a bar, until Convert.
    if (isConverting())
        joinRun(job);
    return true;
}

bool DemoConversion::setTask(QTreeWidgetItem *item, const DemoTask &task, QString *why)
{
    const int job = m_jobOfItem.value(item, -1);
    const TzProfileItem *profile = m_model->profileByID(task.profileID);
    if (rowState(item) == Converting) {
        *why = tr("it is being converted with the settings it had");
        return false;
    }
    if (!profile) {
        *why = tr("The file has no profile.");
        return false;
    }
    TzProfileItem settings(profile, nullptr);
    // A copy takes the settings, not the profile's place in the catalogue.
    settings.setProfileID(profile->profileID());
    task.apply3DSettings(&settings);
    // The job keeps the folder it already had, even if the edit now shows another one. start()
    // moves it when the two differ.
    const QString folder = m_queue->outputFolder(job);
    if (!m_queue->setSettings(job, settings, &task.input, &task.output, folder, why))
        return false;
    showNewSettings(item);
    return true;
}

bool DemoConversion::setTargetSize(QTreeWidgetItem *item, qint64 bytes, QString *why)
{
    if (rowState(item) == Converting) {
        *why = tr("it is being converted with the settings it had");
        return false;
    }
    // The queue fills in why when it refuses. The row is then left as it was, with its old result
    // still showing.
    if (!m_queue->setTargetSize(m_jobOfItem.value(item, -1), bytes, why))
        return false;
    showNewSettings(item);
    return true;
}

// A result belongs to the settings it was made with.
void DemoConversion::showNewSettings(QTreeWidgetItem *item)
{
    // Goes before showRow(), which updates a bar only if it finds one. The row then has no bar
    // until joinRun() makes a new one.
    m_files->removeItemWidget(item, progressColumn);
    showRow(item);
    updateOverall();
    Q_EMIT rowStateChanged();
}

DemoTask DemoConversion::task(QTreeWidgetItem *item) const
{
    const int job = m_jobOfItem.value(item, -1);
    DemoTask task;
    task.filePath = m_queue->inputPath(job);
    TzProfileItem settings;
    // If the queue has no settings for the job, the task comes back with its file path alone.
    if (m_queue->settings(job, &settings))
        task.useQueued(m_model, settings, m_queue->zoomMode(job));
    return task;
}

void DemoConversion::removeRow(QTreeWidgetItem *item)
{
    const auto job = m_jobOfItem.constFind(item);
    if (job == m_jobOfItem.constEnd())
        return;
    // The job leaves the run's list first, so summary() and updateOverall() no longer count it or
    // look up its item.
    m_runJobs.removeAll(*job);
    m_itemOfJob.remove(*job);
    // Cleared before the queue is told, so that a jobFinished() sent for this job does not reach
    // tellProbed() with a row that is already gone.
    const bool wasProbing = m_probing.remove(*job);
    // One that converts leaves the queue once its ffmpeg has gone.
    m_queue->remove(*job);
    // Must stay behind the lines above: job is an iterator into this hash and is read up to the
    // call to the queue.
    m_jobOfItem.remove(item);
    updateOverall();
    updateButtons();
    // The removed row may have been the last one waited for, and a listener holding back for
    // probesFinished() would otherwise wait for good.
    if (wasProbing && m_probing.isEmpty())
        Q_EMIT probesFinished();
}

void DemoConversion::showRow(QTreeWidgetItem *item)
{
    const int job = m_jobOfItem.value(item, -1);
    const RowState state = rowState(item);
    const TzSizeEstimate size = m_queue->sizeEstimate(job);
    QString text;
    QString tip;
    bool warning = false;
    switch (state) {
    case Ready: {
        TzProfileItem settings;
        // An audioFormat of 0 counts as a profile that makes videos. If the settings cannot be
        // read, no warning is given.
        const bool makesVideo = m_queue->settings(job, &settings) && settings.audioFormat == 0;
        // Sound alone is a file to convert, but not into a video.
        const TzMediaProbe probe = m_queue->probe(job);
        warning = makesVideo && probe.hasAudio() && !probe.hasVideo();
        // The probe's wait comes first, since nothing is known about the streams until it answers.
        // If no case applies the text stays empty, which clears an older result from the column.
        if (m_probing.contains(job))
            text = tr("probing…");
        else if (warning)
            text = tr("No video: this profile makes videos");
        else if (size.isValid())
            text = size.toString();
        tip = text;
        break;
    }
    case Queued:
        text = size.isValid() ? tr("Waiting, %1").arg(size.toString()) : tr("Waiting");
        break;
    case Converting:
        // A negative time left is taken as not known yet, so speed and time are shown only
        // together, as in "Converting: 2.0x" followed by the time.
        text = m_queue->timeLeft(job) >= 0 ? tr("Converting: %1x, %2 left")
                                                 .arg(m_queue->speed(job), 0, 'f', 1)
                                                 .arg(TzConversionQueue::durationText(m_queue->timeLeft(job)))
                                           : tr("Converting");
        break;
    case Done:
        text = tr("Done: %1").arg(QFileInfo(m_queue->outputPath(job)).fileName());
        tip = QDir::toNativeSeparators(m_queue->outputPath(job));
        break;
    case Cancelled:
        text = tr("Cancelled");
        break;
    case Failed:
        text = tr("Failed: %1").arg(m_queue->errorString(job));
        tip = m_queue->errorString(job);
        warning = true;
        break;
    }
    item->setText(resultColumn, text);
    item->setToolTip(resultColumn, tip);
    // The default brush gives a row that carried a warning the tree's normal text colour again.
    item->setForeground(resultColumn, warning ? QBrush(Qt::darkRed) : QBrush());
    // Done fills the bar whatever fraction the queue reports. A failed or cancelled row shows the
    // fraction the queue still has for it.
    if (QProgressBar *bar = progressBar(item, false))
        bar->setValue(state == Done ? 1000 : qRound(m_queue->progress(job) * 1000));
}

void DemoConversion::onItemChanged(const QModelIndex &index)
{
    // The row is looked up by the job's id, not by its position in the queue, which shifts when
    // other jobs go. A job without a row gives null and is ignored.
    if (QTreeWidgetItem *item = m_itemOfJob.value(index.data(TzConversionQueue::IdRole).toInt()))
        showRow(item);
}

QProgressBar *DemoConversion::progressBar(QTreeWidgetItem *item, bool create)
{
    auto *bar = qobject_cast<QProgressBar *>(m_files->itemWidget(item, progressColumn));
    // showRow() asks without create, so painting a row never gives it a bar. Only joining a run
    // does.
    if (bar || !create)
        return bar;
    bar = new QProgressBar(m_files);
    bar->setRange(0, 1000);
    bar->setValue(0);
    bar->setFormat(tr("%p%"));
    // The tree takes ownership of the bar here and deletes it with the item widget.
    m_files->setItemWidget(item, progressColumn, bar);
    return bar;
}

QString DemoConversion::outputFolder() const
{
    // The edit shows the platform's separators while the code and the settings file use forward
    // slashes: on Windows "C:\Videos" in the edit is "C:/Videos" here.
    return QDir::fromNativeSeparators(m_folder->text().trimmed());
}

void DemoConversion::setOutputFolder(const QString &folder)
{
    m_folder->setText(QDir::toNativeSeparators(folder));
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.setValue(folderKey(), QDir::fromNativeSeparators(folder));
}

bool DemoConversion::isConverting() const
{
    return m_queue->isRunning();
}

TzEngineCapabilities *DemoConversion::capabilities()
{
    return &m_capabilities;
}

TzConversionQueue *DemoConversion::queue() const
{
    return m_queue;
}

void DemoConversion::chooseOutputFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Output Folder"), outputFolder());
    // A dismissed dialog returns an empty string, which leaves the present folder alone.
    if (!folder.isEmpty())
        setOutputFolder(folder);
}

bool DemoConversion::start(const QList<QTreeWidgetItem *> &items)
{
    // A refused file leaves the list when its answer comes.
    if (isProbing() || items.isEmpty())
        return false;
    const QString folder = outputFolder();
    // The order matters: an empty path is refused before anything is created, mkpath() then makes
    // a missing folder and accepts an existing one, and only a folder that exists can be tested
    // for writing.
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        UxMessageBox::warning(this, tr("Convert"),
                              tr("The output folder \"%1\" cannot be written. Choose another one.")
                                  .arg(QDir::toNativeSeparators(folder)),
                              QMessageBox::Ok);
        return false;
    }
    setOutputFolder(folder);
    // Made absolute for the comparison with the job's folder below, since a relative path typed by
    // the user would differ from an absolute one for the same place.
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    for (QTreeWidgetItem *item : items) {
        // The given items decide only whose output moves to this folder. Another waiting row is
        // started by runQueue() too, but into the folder it already had.
        const int job = m_jobOfItem.value(item, -1);
        // Named when it was added; the folder may have changed since.
        if (m_queue->outputFolder(job) != absolute)
            moveToFolder(job, absolute);
    }
    runQueue();
    return true;
}

// The same settings, the output named again in folder.
void DemoConversion::moveToFolder(int job, const QString &folder)
{
    TzProfileItem settings;
    CIInput task;
    // The zoom mode travels in the input and not in the profile settings, so it is read back from
    // the job. Without this line the move would hand over a default one.
    task.inZoomMode = m_queue->zoomMode(job);
    if (m_queue->settings(job, &settings))
        m_queue->setSettings(job, settings, &task, nullptr, folder);
}

bool DemoConversion::retry(const QList<QTreeWidgetItem *> &items)
{
    bool retried = false;
    for (QTreeWidgetItem *item : items) {
        const int job = m_jobOfItem.value(item, -1);
        // The queue decides which jobs can be retried. Those it refuses are passed over, and if
        // none is left no run starts.
        if (!m_queue->retry(job))
            continue;
        retried = true;
        joinRun(job);
    }
    if (retried)
        runQueue();
    return retried;
}

// Every item that waits goes, those the user gave and any other.
void DemoConversion::runQueue()
{
    // A new run counts from nothing. During a run the list is kept, so that rows which have
    // already ended stay in the summary.
    if (!isConverting())
        m_runJobs.clear();
    const QVector<int> jobs = m_queue->ids();
    for (int job : jobs) {
        if (m_itemOfJob.contains(job) && !hasEnded(rowState(m_itemOfJob.value(job))))
            joinRun(job);
    }
    // Started only after the jobs are collected, so that one which ends at once is already counted
    // in the run.
    m_queue->start();
    updateOverall();
    updateButtons();
    Q_EMIT rowStateChanged();
}

void DemoConversion::joinRun(int job)
{
    // A job listed twice would be counted twice in the summary and weigh double in the overall
    // bar.
    if (!m_runJobs.contains(job))
        m_runJobs << job;
    if (QTreeWidgetItem *item = m_itemOfJob.value(job)) {
        // The 0 does not last: showRow() sets the bar to the job's own progress, so a row that is
        // converting already can join again without losing its place.
        progressBar(item, true)->setValue(0);
        showRow(item);
    }
}

void DemoConversion::onQueueEnded()
{
    // A held queue ends too when its last waiting row is removed.
    if (!isConverting())
        return;
    // Held before the updates below, because they ask isConverting(): only then does the overall
    // bar show the summary and the folder edit open again.
    m_queue->setRunning(false);
    updateOverall();
    updateButtons();
    Q_EMIT rowStateChanged();
    Q_EMIT finished();
}

DemoConversion::RowState DemoConversion::rowState(QTreeWidgetItem *item) const
{
    // An item without a job, a null one included, reads as Ready.
    const auto job = m_jobOfItem.constFind(item);
    if (job == m_jobOfItem.constEnd())
        return Ready;
    switch (m_queue->state(*job)) {
    case TzConversionQueue::Waiting:
    case TzConversionQueue::Probing:
        // Ready and Queued are the same state in the queue. Only whether it runs tells them apart,
        // so rows must be repainted when that changes.
        return isConverting() ? Queued : Ready;
    case TzConversionQueue::Running:
        return Converting;
    case TzConversionQueue::Done:
        return Done;
    case TzConversionQueue::Cancelled:
        return Cancelled;
    case TzConversionQueue::Failed:
        break;
    }
    return Failed;
}

bool DemoConversion::hasEnded(RowState state)
{
    return state == Done || state == Failed || state == Cancelled;
}

QString DemoConversion::outputFile(QTreeWidgetItem *item) const
{
    return rowState(item) == Done ? m_queue->outputPath(m_jobOfItem.value(item)) : QString();
}

void DemoConversion::cancelRow(QTreeWidgetItem *item)
{
    const auto job = m_jobOfItem.constFind(item);
    if (job != m_jobOfItem.constEnd())
        m_queue->cancel(*job);
}

QString DemoConversion::summary() const
{
    int converted = 0;
    int failed = 0;
    int cancelled = 0;
    for (int job : m_runJobs) {
        // Rows that still wait or convert are left out: with 3 done, 1 failed and 1 waiting the
        // text is "3 converted, 1 failed".
        switch (rowState(m_itemOfJob.value(job))) {
        case Done:
            ++converted;
            break;
        case Failed:
            ++failed;
            break;
        case Cancelled:
            ++cancelled;
            break;
        default:
            break;
        }
    }
    if (cancelled > 0)
        return tr("%1 converted, %2 failed, %3 cancelled").arg(converted).arg(failed).arg(cancelled);
    return tr("%1 converted, %2 failed").arg(converted).arg(failed);
}

void DemoConversion::cancel()
{
    if (isConverting())
        m_queue->cancelAll();
}

// Weighed by each file's length, so that one long file is most of the bar.
void DemoConversion::updateOverall()
{
    double known = 0;
    int knownCount = 0;
    for (int job : qAsConst(m_runJobs)) {
        const double length = m_queue->duration(job);
        known += length;
        knownCount += length > 0 ? 1 : 0;
    }
    // A file of unknown length weighs as much as the average known one: with 60, 30 and one
    // unknown it gets 45, for a total of 135. If no length is known, all weigh 1.
    const double unknownWeight = knownCount > 0 ? known / knownCount : 1;
    double total = 0;
    double reached = 0;
    for (int job : qAsConst(m_runJobs)) {
        const double weight = m_queue->duration(job) > 0 ? m_queue->duration(job) : unknownWeight;
        total += weight;
        // Failed and cancelled files count as whole, so the bar can reach its end. In the example,
        // with the first ended, the second half done and the third untouched, 60 + 15 of 135 gives
        // 556, read as 55%.
        reached += weight * (hasEnded(rowState(m_itemOfJob.value(job))) ? 1.0 : m_queue->progress(job));
    }
    // With no jobs in the run the total is 0, and the test avoids dividing by it.
    m_overall->setValue(total > 0 ? qRound(reached / total * 1000) : 0);
    const double left = m_queue->overallTimeLeft();
    // Once all has ended the bar tells how, never a bare 100% after a cancel.
    if (isConverting())
        showOverallText(left > 0 ? tr("%1%, %2 left").arg(m_overall->value() / 10).arg(TzConversionQueue::durationText(left))
                                 : tr("%p%"));
    else
        showOverallText(m_runJobs.isEmpty() ? tr("%p%") : summary());
}

// The bar grows to the longest text it has shown, so that a summary such as
// "2 converted, 1 failed" is read whole rather than wrapped and cut; it does
// not shrink back, which would make the row jump at every update.
void DemoConversion::showOverallText(const QString &format)
{
    // The format goes in first, since the text measured below is built from it.
    m_overall->setFormat(format);
    const int margin = 2 * m_overall->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_overall)
        + m_overall->fontMetrics().averageCharWidth() * 2;
    const int wanted = m_overall->fontMetrics().horizontalAdvance(m_overall->text()) + margin;
    if (wanted > m_overall->minimumWidth())
        m_overall->setMinimumWidth(wanted);
}

void DemoConversion::setWaitingCount(int count)
{
    // The count comes from the caller and is not worked out here, so it has to be given again
    // whenever rows become Ready or stop being so.
    m_waiting = count;
    updateButtons();
}

void DemoConversion::updateButtons()
{
    const bool converting = isConverting();
    // Convert depends on the count and the probes, not on whether a run goes on.
    m_convert->setEnabled(m_waiting > 0 && !isProbing());
    m_cancel->setEnabled(converting);
    // Locked during a run so that the user cannot change the folder which addRow() reads for files
    // that join it.
    m_folder->setEnabled(!converting);
    m_browse->setEnabled(!converting);
}
