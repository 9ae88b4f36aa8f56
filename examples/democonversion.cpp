#include "democonversion.h"

#include "demotask.h"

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
#include <QThread>
#include <QTreeWidget>

namespace {

// The job of a row refused before the queue took it: ids start at 0.
constexpr int NoJob = -1;

const int progressColumn = 3;
const int resultColumn = 4;
const int probesAtOnce = 4;

QString folderKey()
{
    return QStringLiteral("conversion/outputFolder");
}

QProgressBar *progressBar(QTreeWidget *files, QTreeWidgetItem *item)
{
    return item ? qobject_cast<QProgressBar *>(files->itemWidget(item, progressColumn)) : nullptr;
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
        const QList<TzProfileChoice> offered = TzProfileChoice::fromList(profile->videoCodecs + QLatin1Char(',') + profile->audioCodecs);
        for (const TzProfileChoice &choice : offered)
            names << choice.value.trimmed();
    }
    names.removeDuplicates();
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
    m_queue->setMaxRunning(qBound(1, QThread::idealThreadCount() / 2, 4));

    QStringList headers;
    for (int column = 0; column < m_files->columnCount(); ++column)
        headers << m_files->headerItem()->text(column);
    headers << tr("Progress") << tr("Result");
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
    m_folder->setText(QDir::toNativeSeparators(settings.value(folderKey(), fallback).toString()));

    connect(m_browse, &QPushButton::clicked, this, &DemoConversion::chooseOutputFolder);
    connect(m_openFolder, &QPushButton::clicked, this, &DemoConversion::openFolderRequested);
    connect(m_convert, &QPushButton::clicked, this, &DemoConversion::startRequested);
    connect(m_cancel, &QPushButton::clicked, this, &DemoConversion::cancel);
    connect(m_folder, &QLineEdit::editingFinished, this, [this]() { setOutputFolder(m_folder->text()); });
    connect(m_queue, &TzConversionQueue::jobStarted, this, [this](int job) {
        if (QTreeWidgetItem *item = m_itemOfJob.value(job))
            item->setText(resultColumn, tr("Converting"));
        Q_EMIT rowStateChanged();
    });
    connect(m_queue, &TzConversionQueue::jobProgress, this, &DemoConversion::onJobProgress);
    // The size to expect comes with the queue's probe of the file.
    connect(m_queue, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &index) {
        const int job = index.data(TzConversionQueue::IdRole).toInt();
        QTreeWidgetItem *item = m_itemOfJob.value(job);
        const TzSizeEstimate size = m_queue->sizeEstimate(job);
        if (item && size.isValid() && m_queue->state(job) == TzConversionQueue::Waiting)
            item->setText(resultColumn, tr("Waiting, %1").arg(size.toString()));
    });
    connect(m_queue, &TzConversionQueue::jobFinished, this,
            [this](int job, TzConversionQueue::State state, const QString &message) { onJobFinished(job, state, message); });
    connect(m_queue, &TzConversionQueue::allFinished, this, [this]() {
        updateButtons();
        Q_EMIT finished();
    });
    updateButtons();
    // The settings dialog's check then answers without running ffmpeg on
    // the GUI thread.
    m_capabilities.prefetch(encoderNames(m_model), this);
}

DemoConversion::~DemoConversion() = default;

void DemoConversion::probeInput(const QString &path)
{
    ++m_probing[QFileInfo(path).absoluteFilePath()];
    m_waitingProbes.append(path);
    startProbes();
    updateButtons();
}

// A thousand files added at once start a few probes at a time, not a
// thousand processes.
void DemoConversion::startProbes()
{
    while (m_runningProbes < probesAtOnce && !m_waitingProbes.isEmpty()) {
        const QString path = m_waitingProbes.takeFirst();
        ++m_runningProbes;
        TzMediaProbe::probeAsync(path, this, [this, path](const TzMediaProbe &probe) {
            --m_runningProbes;
            const QString absolute = QFileInfo(path).absoluteFilePath();
            if (--m_probing[absolute] == 0)
                m_probing.remove(absolute);
            const bool usable = probe.hasVideo() || probe.hasAudio();
            if (usable)
                m_hasVideo.insert(absolute, probe.hasVideo());
            Q_EMIT inputProbed(path, usable ? QString() : probe.errorString());
            startProbes();
            updateButtons();
            if (m_probing.isEmpty())
                Q_EMIT probesFinished();
        });
    }
}

bool DemoConversion::isProbing() const
{
    return !m_probing.isEmpty();
}

void DemoConversion::describe(QTreeWidgetItem *item, const DemoTask &task, const TzProfileItem *profile) const
{
    if (rowState(item) != Ready)
        return;
    const QString path = QFileInfo(task.filePath).absoluteFilePath();
    const bool flagged = profile && profile->audioFormat == 0 && !m_hasVideo.value(path, true);
    if (m_probing.contains(path))
        item->setText(resultColumn, tr("probing…"));
    else
        item->setText(resultColumn, flagged ? tr("No video: this profile makes videos") : QString());
    item->setToolTip(resultColumn, item->text(resultColumn));
    item->setForeground(resultColumn, flagged ? QBrush(Qt::darkRed) : QBrush());
}

QString DemoConversion::outputFolder() const
{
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
    return !m_queue->isIdle();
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
    if (!folder.isEmpty())
        setOutputFolder(folder);
}

bool DemoConversion::start(const QList<QTreeWidgetItem *> &items, const QVector<DemoTask> &tasks)
{
    // A refused file leaves the list when its answer comes.
    if (isProbing() || items.isEmpty() || items.size() != tasks.size())
        return false;
    const QString folder = outputFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
        UxMessageBox::warning(this, tr("Convert"),
                              tr("The output folder \"%1\" cannot be written. Choose another one.")
                                  .arg(QDir::toNativeSeparators(folder)),
                              QMessageBox::Ok);
        return false;
    }
    setOutputFolder(folder);
    // Rows added while others convert join the run; a run that ended is over.
    if (!isConverting())
        m_runItems.clear();
    bool queued = false;
    for (int i = 0; i < items.size(); ++i) {
        QTreeWidgetItem *item = items.at(i);
        const DemoTask &task = tasks.at(i);
        resetRow(item);
        m_runItems << item;
        auto *bar = new QProgressBar(m_files);
        bar->setRange(0, 1000);
        bar->setValue(0);
        bar->setFormat(tr("%p%"));
        m_files->setItemWidget(item, progressColumn, bar);
        item->setForeground(resultColumn, QBrush());

        const TzProfileItem *profile = m_model->profileByID(task.profileID);
        QString error;
        int job = -1;
        if (!profile) {
            error = tr("The file has no profile.");
        } else if (profile->audioFormat == 0 && !m_hasVideo.value(QFileInfo(task.filePath).absoluteFilePath(), true)) {
            error = tr("The file has no video; choose an audio profile for it.");
        } else {
            // The task's own records carry what the user set in the dialog.
            TzProfileItem settings(profile, nullptr);
            settings.adjustByOutput(&task.input, &task.output);
            if (!m_capabilities.canEncode(settings))
                error = m_capabilities.why();
            else
                job = m_queue->addJob(settings, nullptr, task.filePath,
                                      m_queue->freeOutputPath(folder, task.filePath, profile->formatExt), &error);
        }
        if (job < 0) {
            m_refused.insert(item, error);
            showFailure(item, error);
            continue;
        }
        queued = true;
        m_itemOfJob.insert(job, item);
        m_jobOfItem.insert(item, job);
        item->setText(resultColumn, m_queue->state(job) == TzConversionQueue::Running ? tr("Converting") : tr("Waiting"));
        item->setToolTip(resultColumn, QString());
    }
    updateOverall();
    updateButtons();
    Q_EMIT rowStateChanged();
    if (m_queue->isIdle())
        Q_EMIT finished();
    return queued;
}

DemoConversion::RowState DemoConversion::rowState(QTreeWidgetItem *item) const
{
    const auto job = m_jobOfItem.constFind(item);
    if (job == m_jobOfItem.constEnd())
        return m_refused.contains(item) ? Failed : Ready;
    switch (m_queue->state(*job)) {
    case TzConversionQueue::Waiting:
    case TzConversionQueue::Probing:
        return Queued;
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

void DemoConversion::resetRow(QTreeWidgetItem *item)
{
    if (m_jobOfItem.contains(item)) {
        const int job = m_jobOfItem.take(item);
        m_itemOfJob.remove(job);
        m_queue->cancel(job);
    }
    m_refused.remove(item);
    m_runItems.removeAll(item);
    m_files->removeItemWidget(item, progressColumn);
    item->setText(resultColumn, QString());
    item->setToolTip(resultColumn, QString());
    item->setForeground(resultColumn, QBrush());
    updateOverall();
    updateButtons();
}

QString DemoConversion::summary() const
{
    int converted = 0;
    int failed = 0;
    int cancelled = 0;
    for (QTreeWidgetItem *item : m_runItems) {
        switch (rowState(item)) {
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
    m_queue->cancelAll();
}

void DemoConversion::onJobProgress(int job, double fraction)
{
    QTreeWidgetItem *item = m_itemOfJob.value(job);
    if (QProgressBar *bar = progressBar(m_files, item))
        bar->setValue(qRound(fraction * 1000));
    if (item && m_queue->state(job) == TzConversionQueue::Running && m_queue->timeLeft(job) >= 0)
        item->setText(resultColumn, tr("Converting: %1x, %2 left")
                                        .arg(m_queue->speed(job), 0, 'f', 1)
                                        .arg(TzConversionQueue::durationText(m_queue->timeLeft(job))));
    updateOverall();
}

void DemoConversion::onJobFinished(int job, int state, const QString &message)
{
    QTreeWidgetItem *item = m_itemOfJob.value(job);
    if (!item)
        return;
    switch (state) {
    case TzConversionQueue::Done:
        item->setText(resultColumn, tr("Done: %1").arg(QFileInfo(m_queue->outputPath(job)).fileName()));
        item->setToolTip(resultColumn, QDir::toNativeSeparators(m_queue->outputPath(job)));
        break;
    case TzConversionQueue::Cancelled:
        item->setText(resultColumn, tr("Cancelled"));
        item->setToolTip(resultColumn, QString());
        break;
    default:
        showFailure(item, message);
        break;
    }
    updateOverall();
    Q_EMIT rowStateChanged();
}

void DemoConversion::showFailure(QTreeWidgetItem *item, const QString &reason)
{
    item->setText(resultColumn, tr("Failed: %1").arg(reason));
    item->setToolTip(resultColumn, reason);
    item->setForeground(resultColumn, QBrush(Qt::darkRed));
}

// Weighed by each file's length, so that one long file is most of the bar.
void DemoConversion::updateOverall()
{
    double known = 0;
    int knownCount = 0;
    for (QTreeWidgetItem *item : qAsConst(m_runItems)) {
        const double length = m_queue->duration(m_jobOfItem.value(item, NoJob));
        known += length;
        knownCount += length > 0 ? 1 : 0;
    }
    const double unknownWeight = knownCount > 0 ? known / knownCount : 1;
    double total = 0;
    double reached = 0;
    for (QTreeWidgetItem *item : qAsConst(m_runItems)) {
        const int job = m_jobOfItem.value(item, NoJob);
        const double weight = m_queue->duration(job) > 0 ? m_queue->duration(job) : unknownWeight;
        total += weight;
        reached += weight * (hasEnded(rowState(item)) ? 1.0 : m_queue->progress(job));
    }
    m_overall->setValue(total > 0 ? qRound(reached / total * 1000) : 0);
    const double left = m_queue->overallTimeLeft();
    // Once all has ended the bar tells how, never a bare 100% after a cancel.
    if (isConverting())
        showOverallText(left > 0 ? tr("%1%, %2 left").arg(m_overall->value() / 10).arg(TzConversionQueue::durationText(left))
                                 : tr("%p%"));
    else
        showOverallText(m_runItems.isEmpty() ? tr("%p%") : summary());
}

// The bar grows to the longest text it has shown, so that a summary such as
// "2 converted, 1 failed" is read whole rather than wrapped and cut; it does
// not shrink back, which would make the row jump at every update.
void DemoConversion::showOverallText(const QString &format)
{
    m_overall->setFormat(format);
    const int margin = 2 * m_overall->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_overall)
        + m_overall->fontMetrics().averageCharWidth() * 2;
    const int wanted = m_overall->fontMetrics().horizontalAdvance(m_overall->text()) + margin;
    if (wanted > m_overall->minimumWidth())
        m_overall->setMinimumWidth(wanted);
}

void DemoConversion::setWaitingCount(int count)
{
    m_waiting = count;
    updateButtons();
}

void DemoConversion::updateButtons()
{
    const bool converting = isConverting();
    m_convert->setEnabled(m_waiting > 0 && !isProbing());
    m_cancel->setEnabled(converting);
    m_folder->setEnabled(!converting);
    m_browse->setEnabled(!converting);
}
