// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The generated clips and tune, checked by an independent reader (sox) and by their headers.

#include "assets/sound/sound_resources.h"
#include "tests/support/test_main.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using velmo::SoundId;

namespace {
// Builds the path of a generated clip in the build-time sound directory; id 130 gives
// VELMO_SOUND_DIR/RESOURCE_ID_130.wav.
QString clipFile(int id) { return QStringLiteral(VELMO_SOUND_DIR "/RESOURCE_ID_%1.wav").arg(id); }

// Returns sox's standard output, or its standard error when fromStderr is set. A run that fails to
// start, takes over 20 seconds or exits non-zero gives an empty string, and initTestCase reads
// that as sox being absent.
QString sox(const QStringList& args, bool fromStderr = false)
{
    QProcess p;
    p.start(QStringLiteral("sox"), args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(fromStderr ? p.readAllStandardError() : p.readAllStandardOutput());
}

// The name is matched literally, then a colon, blanks and one non-blank token, so "Maximum
// amplitude:     0.812" gives 0.812. A missing field gives NaN, and any comparison with NaN fails.
double statField(const QString& stat, const QString& name)
{
    const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral(":\\s*(\\S+)"));
    const QRegularExpressionMatch m = re.match(stat);
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

// Reads 1 to 4 bytes as an unsigned little-endian value, as WAV headers store them. The loop
// starts at the last byte so the first ends up lowest: 0x10 0x27 0x00 0x00 gives 10000. The caller
// keeps at+bytes inside the array.
quint32 le(const QByteArray& b, int at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// Big-endian counterpart for the MIDI header and chunk lengths: 0x00 0xC0 gives 192.
quint32 be(const QByteArray& b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}
} // namespace

// Checks the generated clips and tune on disk, through sox and by parsing their headers, and
// compares each with its embedded resource.
class TestSoundFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clipMatchesTable_data();
    void clipMatchesTable();
    void ballRunLoopsWithoutSeam();
    void tuneIsFormatOneWithTenTracks();
};

void TestSoundFiles::initTestCase()
{
    // QSKIP here skips every test of the class, since clip checks need sox.
    if (sox({QStringLiteral("--version")}).isEmpty())
        QSKIP("sox is not installed");
}

void TestSoundFiles::clipMatchesTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<double>("seconds");
    struct Row {
        int id, rate, bits, channels, bytes;
        double seconds;
    };
    // Each row gives id, sample rate, bits per sample, channels, file size in bytes and length in
    // seconds. Size and length only need to match within 15 percent.
    const Row rows[] = {
        {101, 11025, 8, 1, 4140, 0.37},    {102, 22050, 8, 1, 5180, 0.23},    {103, 11025, 8, 1, 6892, 0.62},
        {104, 22050, 16, 1, 5080, 0.11},   {105, 11025, 8, 1, 12572, 1.14},   {107, 44100, 16, 2, 82640, 0.47},
        {108, 44100, 16, 2, 86352, 0.49},  {109, 44100, 16, 2, 86352, 0.49},  {110, 44100, 16, 2, 88208, 0.50},
        {111, 44100, 16, 2, 84496, 0.48},  {112, 44100, 8, 1, 14688, 0.33},   {114, 44100, 8, 1, 95360, 2.16},
        {115, 44100, 8, 1, 77524, 1.76},   {117, 44100, 8, 1, 65784, 1.49},   {118, 44100, 8, 1, 111428, 2.53},
        {119, 44100, 8, 1, 111352, 2.52},  {120, 44100, 8, 1, 35696, 0.81},   {121, 11025, 8, 1, 33288, 3.02},
        {122, 44100, 8, 1, 105884, 2.40},  {123, 44100, 8, 1, 113156, 2.56},  {124, 44100, 8, 1, 221888, 5.03},
        {125, 11025, 8, 1, 64808, 5.87},   {126, 44100, 8, 1, 111420, 2.53},  {128, 11025, 8, 1, 1596, 0.14},
        {130, 22050, 8, 1, 2184, 0.10},    {131, 11025, 8, 1, 25384, 2.30},   {138, 8000, 8, 1, 19116, 2.38},
        {139, 11025, 8, 1, 55556, 5.03},   {140, 44100, 8, 1, 35292, 0.80},
    };
    // Rows are named by resource, e.g. RESOURCE_ID_125, so a failure names its clip.
    for (const Row& r : rows)
        QTest::addRow("RESOURCE_ID_%d", r.id) << r.id << r.rate << r.bits << r.channels << r.bytes << r.seconds;
}

// Every clip has the table's format and about its length and size, is embedded byte for
// byte, peaks below full scale and is not silent.
void TestSoundFiles::clipMatchesTable()
{
    QFETCH(int, id);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, channels);
    QFETCH(int, bytes);
    QFETCH(double, seconds);
    const QString path = clipFile(id);

    QCOMPARE(sox({QStringLiteral("--i"), QStringLiteral("-t"), path}).trimmed(), QStringLiteral("wav"));
    QCOMPARE(sox({QStringLiteral("--i"), QStringLiteral("-r"), path}).trimmed().toInt(), rate);
    QCOMPARE(sox({QStringLiteral("--i"), QStringLiteral("-b"), path}).trimmed().toInt(), bits);
    QCOMPARE(sox({QStringLiteral("--i"), QStringLiteral("-c"), path}).trimmed().toInt(), channels);
    const QString encoding = sox({QStringLiteral("--i"), QStringLiteral("-e"), path}).trimmed();
    // WAV stores 8-bit samples unsigned and wider ones signed, so the expected encoding follows
    // from the bit depth.
    QCOMPARE(encoding, bits == 8 ? QStringLiteral("Unsigned Integer PCM") : QStringLiteral("Signed Integer PCM"));
    const double length = sox({QStringLiteral("--i"), QStringLiteral("-D"), path}).trimmed().toDouble();
    // Fifteen percent either way: 5.87 s accepts 4.99 to 6.75 s.
    QVERIFY2(std::abs(length - seconds) <= 0.15 * seconds, qPrintable(QString::number(length)));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The same tolerance on size: 4140 bytes accepts 3519 to 4761.
    QVERIFY(std::abs(data.size() - bytes) <= bytes * 0.15);
    QFile embedded(velmo::clipResourcePath(SoundId(id)));
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    // The clip compiled into the resources must equal the file on disk byte for byte.
    QCOMPARE(embedded.readAll(), data);

    // sox prints stat to stderr, and -n discards the audio it would write.
    const QString stat = sox({path, QStringLiteral("-n"), QStringLiteral("stat")}, true);
    // On sox's scale full scale is 1, so the peak is the larger of the maximum and the negated
    // minimum. Between 0.3 and 0.98 means neither clipped nor too quiet.
    const double peak = std::max(statField(stat, QStringLiteral("Maximum amplitude")),
                                 -statField(stat, QStringLiteral("Minimum amplitude")));
    QVERIFY2(peak < 0.98, qPrintable(QStringLiteral("peak %1").arg(peak)));
    QVERIFY2(peak > 0.3, qPrintable(QStringLiteral("peak %1").arg(peak)));
    QVERIFY(statField(stat, QStringLiteral("RMS     amplitude")) > 0.01);
}

// The jackpot ball repeats its clip; the step from the last sample to the first must be no
// bigger than the steps inside it, or every repeat would click.
void TestSoundFiles::ballRunLoopsWithoutSeam()
{
    QFile file(clipFile(123));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // Expects the plain 44-byte header: the data chunk's id at 36, its size at 40, samples from
    // 44. A file with extra chunks fails here instead of being misread.
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    const QByteArray samples = wav.mid(44, qsizetype(le(wav, 40, 4)));
    QVERIFY(samples.size() > 1000);
    int largestStep = 0;
    // Clip 123 is 8-bit mono, so each byte is one unsigned sample. With samples 128, 130, 127 the
    // largest step is 3, and a first-to-last seam of 1 passes.
    for (qsizetype i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(int(quint8(samples[i])) - int(quint8(samples[i - 1]))));
    const int seam = std::abs(int(quint8(samples.front())) - int(quint8(samples.back())));
    QVERIFY2(seam <= largestStep, qPrintable(QStringLiteral("seam %1, largest step %2").arg(seam).arg(largestStep)));
}

void TestSoundFiles::tuneIsFormatOneWithTenTracks()
{
    QFile file(QStringLiteral(VELMO_SOUND_DIR "/cancancan.midi"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray midi = file.readAll();
    QVERIFY(midi.size() > 30000 && midi.size() < 50000);
    QCOMPARE(midi.left(4), QByteArray("MThd"));
    // Header length 6, format 1, 10 tracks and 192 ticks per quarter note.
    QCOMPARE(be(midi, 4, 4), 6u);
    QCOMPARE(be(midi, 8, 2), 1u);
    QCOMPARE(be(midi, 10, 2), 10u);
    QCOMPARE(be(midi, 12, 2), 192u);
    // The chunks must account for every byte, each track ending with its end-of-track event.
    qsizetype at = 14;
    int tracks = 0;
    // Each chunk is an 8-byte header (the id, then a big-endian length) followed by that many
    // bytes.
    while (at + 8 <= midi.size()) {
        QCOMPARE(midi.mid(at, 4), QByteArray("MTrk"));
        const qsizetype length = be(midi, at + 4, 4);
        QVERIFY(at + 8 + length <= midi.size());
        // FF 2F 00 is the end-of-track meta event.
        QCOMPARE(midi.mid(at + 8 + length - 3, 3), QByteArray("\xff\x2f\x00", 3));
        at += 8 + length;
        ++tracks;
    }
    // The walk stops when fewer than 8 bytes remain; equality means no stray bytes follow the last
    // track.
    QCOMPARE(at, midi.size());
    QCOMPARE(tracks, 10);
    QFile embedded(velmo::musicResourcePath());
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    QCOMPARE(embedded.readAll(), midi);
}

VELMO_TEST_CLASS(TestSoundFiles, Core)
#include "test_sound_files.moc"
