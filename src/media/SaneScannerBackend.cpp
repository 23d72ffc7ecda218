/*
 * Finds and drives scanners through the SANE C library. SaneScannerBackend posts each request to a
 * worker object on a thread of its own, since SANE calls can block for long, and the worker's
 * signals bring the results back. Requests run one after another in the order they were posted;
 * cancelling is the exception and goes through an atomic flag. A session must be open before a
 * unit is selected, a setting changed or a scan made. On shutdown the open handles are closed
 * before sane_exit, and then the thread ends.
 */
#include "media/SaneScannerBackend.h"

#include "platform/L10n.h"

#include <QCoreApplication>
#include <QHash>
#include <QImageWriter>
#include <QPointer>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ScanPictureSheetStrings"));
}

QString statusText(SANE_Status status)
{
    const char *message = sane_strstatus(status);
    return message ? QString::fromUtf8(message) : QStringLiteral("SANE status %1").arg(int(status));
}

// --- options ----------------------------------------------------------------------------------

struct Option
{
    // Index 0 is the option that holds the number of options, so a real result is above 0 and a
    // default Option converts to false. The descriptor belongs to SANE and must not be used after
    // the handle is closed.
    int index = -1;
    const SANE_Option_Descriptor *descriptor = nullptr;
    explicit operator bool() const { return index > 0 && descriptor; }
};

// Option 0 gives the count including itself, so a count of 5 means looking at 1 to 4. Inactive
// options are passed over and look the same as missing ones. The helpers below accept the empty
// result, so callers can pass it on unchecked.
Option findOption(SANE_Handle handle, const char *name)
{
    SANE_Int count = 0;
    if (!sane_get_option_descriptor(handle, 0)
        || sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return {};
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *descriptor = sane_get_option_descriptor(handle, i);
        if (descriptor && descriptor->name && std::strcmp(descriptor->name, name) == 0
            && SANE_OPTION_IS_ACTIVE(descriptor->cap))
            return {i, descriptor};
    }
    return {};
}

bool isNumber(const Option &option)
{
    // The size is in bytes and must cover at least one word, which lets numberValue read the first
    // word.
    return option && (option.descriptor->type == SANE_TYPE_INT || option.descriptor->type == SANE_TYPE_FIXED)
           && option.descriptor->size >= SANE_Int(sizeof(SANE_Word));
}

double toNumber(const Option &option, SANE_Word word)
{
    // Fixed point values carry 16 fractional bits: the word 98304 stands for 1.5. The option must
    // have passed isNumber, as the descriptor is read without a check.
    return option.descriptor->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}

// SANE writes the whole option, so the buffer follows the option's own size, with one word to
// spare for a size that is not a multiple of four. A vector of 12 bytes gets 4 words, of which the
// first is returned.
std::optional<double> numberValue(SANE_Handle handle, const Option &option)
{
    if (!isNumber(option))
        return std::nullopt;
    // An option may hold several words (a vector); the first one is the value here.
    std::vector<SANE_Word> words(size_t(option.descriptor->size) / sizeof(SANE_Word) + 1);
    if (sane_control_option(handle, option.index, SANE_ACTION_GET_VALUE, words.data(), nullptr) != SANE_STATUS_GOOD)
        return std::nullopt;
    return toNumber(option, words[0]);
}

bool setNumber(SANE_Handle handle, const Option &option, double value)
{
    // Vectors are refused: SANE would read the option's full size starting at the single word
    // below and run past it.
    if (!isNumber(option) || !SANE_OPTION_IS_SETTABLE(option.descriptor->cap)
        || option.descriptor->size != SANE_Int(sizeof(SANE_Word)))
        return false;
    SANE_Word word = option.descriptor->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
    // The info argument is null, so a value that the backend rounded to one it supports still
    // counts as set.
    return sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, &word, nullptr) == SANE_STATUS_GOOD;
}

QList<double> wordList(const Option &option)
{
    QList<double> values;
    if (!isNumber(option) || option.descriptor->constraint_type != SANE_CONSTRAINT_WORD_LIST)
        return values;
    const SANE_Word *list = option.descriptor->constraint.word_list;
    // The first word is the number of values that follow: {3, 75, 150, 300} yields 75, 150 and
    // 300.
    for (SANE_Word i = 1; list && i <= list[0]; ++i)
        values << toNumber(option, list[i]);
    return values;
}

std::optional<std::pair<double, double>> range(const Option &option)
{
    if (!isNumber(option) || option.descriptor->constraint_type != SANE_CONSTRAINT_RANGE
        || !option.descriptor->constraint.range)
        return std::nullopt;
    // Only the two ends are passed on; the step between allowed values is dropped.
    const SANE_Range *r = option.descriptor->constraint.range;
    return std::make_pair(toNumber(option, r->min), toNumber(option, r->max));
}

QStringList stringList(const Option &option)
{
    QStringList values;
    if (!option || option.descriptor->type != SANE_TYPE_STRING
        || option.descriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return values;
    // The list ends with a null pointer, not with a count as word lists do.
    for (const SANE_String_Const *s = option.descriptor->constraint.string_list; s && *s; ++s)
        values << QString::fromUtf8(*s);
    return values;
}

QString stringValue(SANE_Handle handle, const Option &option)
{
    if (!option || option.descriptor->type != SANE_TYPE_STRING || option.descriptor->size <= 0)
        return {};
    // The extra zero byte keeps the text terminated even when the backend fills the full size of
    // the option.
    QByteArray buffer(option.descriptor->size + 1, '\0');
    if (sane_control_option(handle, option.index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) != SANE_STATUS_GOOD)
        return {};
    return QString::fromUtf8(buffer.constData());
}

bool setString(SANE_Handle handle, const Option &option, const QString &value)
{
    if (!option || option.descriptor->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(option.descriptor->cap))
        return false;
    QByteArray buffer = value.toUtf8();
    // The option size includes the terminating zero, so "Flatbed" with its 7 bytes needs a size of
    // at least 8. A longer value is refused, because a shortened one would name another choice or
    // none.
    if (buffer.size() + 1 > option.descriptor->size)
        return false;
    // SANE may access the full option size, not just the text, so the buffer is padded with zeros
    // up to it.
    buffer.resize(option.descriptor->size, '\0');
    return sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD;
}

enum class ModeKind { Lineart, Gray, Color, Other };

// Backends choose their own mode names, so they are sorted by the words they contain. The order
// decides mixed names: "Color Lineart" counts as Lineart. An empty or unknown name gives Other.
ModeKind kindOfMode(const QString &mode)
{
    const QString m = mode.toLower();
    if (m.contains(u"lineart") || m.contains(u"binary") || m.contains(u"black") || m.contains(u"halftone"))
        return ModeKind::Lineart;
    if (m.contains(u"gray") || m.contains(u"grey"))
        return ModeKind::Gray;
    if (m.contains(u"color") || m.contains(u"colour") || m.contains(u"rgb"))
        return ModeKind::Color;
    return ModeKind::Other;
}

// Returns the backend's own spelling of the first match, since that exact string is what setString
// must send back. Empty when no mode is of the kind.
QString modeOfKind(const QStringList &modes, ModeKind kind)
{
    for (const QString &mode : modes)
        if (kindOfMode(mode) == kind)
            return mode;
    return {};
}

} // namespace

// --- worker -----------------------------------------------------------------------------------

class SaneScannerWorker : public QObject
{
    Q_OBJECT
public:
    // Set straight from the backend's thread while scan() occupies the worker; a queued call would
    // not run until the scan was over. Hence the atomic.
    std::atomic<bool> cancelRequested{false};

    // Runs on the worker thread like the SANE calls after it. When it fails, listDevices reports
    // an empty list and openSession an error.
    bool initialize()
    {
        SANE_Int version = 0;
        m_initialized = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
        return m_initialized;
    }

    void shutDown()
    {
        if (!m_initialized)
            return;
        // Handles are closed first because none of them may be used after sane_exit. A second call
        // returns above, as m_initialized is false by then.
        for (auto it = m_open.begin(); it != m_open.end(); ++it)
            sane_close(it.value().handle);
        m_open.clear();
        sane_exit();
        m_initialized = false;
    }

    void listDevices()
    {
        QList<ScannerDevice> devices;
        const SANE_Device **list = nullptr;
        // SANE_FALSE asks for network scanners too, which can make this slow. The returned list
        // belongs to SANE, so its strings are copied into devices.
        if (m_initialized && sane_get_devices(&list, SANE_FALSE) == SANE_STATUS_GOOD && list) {
            for (const SANE_Device **device = list; *device; ++device) {
                const QString identifier = QString::fromUtf8((*device)->name ? (*device)->name : "");
                if (identifier.isEmpty())
                    continue;
                QString name = QStringLiteral("%1 %2")
                                   .arg(QString::fromUtf8((*device)->vendor ? (*device)->vendor : ""),
                                        QString::fromUtf8((*device)->model ? (*device)->model : ""))
                                   .simplified();
                if (name.isEmpty())
                    name = identifier;
                // Two scanners of one model are told apart by their identifier.
                for (const ScannerDevice &other : std::as_const(devices))
                    if (other.name == name)
                        name = QStringLiteral("%1 (%2)").arg(name, identifier);
                devices.append({identifier, name});
            }
        }
        // Sent on failure as well, with an empty list: devicesListed has to run to clear
        // m_pollRunning, or no further poll would start.
        emit listed(devices);
    }

    void openSession(const QString &scanner)
    {
        // An open scanner is not opened a second time; the same two signals are repeated, so the
        // caller sees the sequence of a fresh open.
        if (m_open.contains(scanner)) {
            emit sessionOpened(scanner, QString());
            emit ready(scanner, unitTypes(m_open.value(scanner).handle));
            return;
        }
        SANE_Handle handle = nullptr;
        const SANE_Status status = m_initialized ? sane_open(scanner.toUtf8().constData(), &handle)
                                                 : SANE_STATUS_INVAL;
        if (status != SANE_STATUS_GOOD || !handle) {
            emit sessionOpened(scanner, statusText(status));
            return;
        }
        m_open.insert(scanner, {handle});
        // An empty error means success, and ready follows with the unit types. After a failed open
        // ready is not sent.
        emit sessionOpened(scanner, QString());
        emit ready(scanner, unitTypes(handle));
    }

    void closeSession(const QString &scanner)
    {
        // Closing a scanner that is not open does nothing, and unlike handleOf it reports no
        // error.
        if (auto it = m_open.find(scanner); it != m_open.end()) {
            sane_close(it.value().handle);
            m_open.erase(it);
        }
    }

    void selectUnit(const QString &scanner, int type)
    {
        SANE_Handle handle = handleOf(scanner);
        if (!handle)
            return;
        // The source comes first because changing it can change the ranges of other options. The
        // corners below are therefore looked up after it. If no source matches the type, the
        // current one stays and the selection goes on.
        const Option source = findOption(handle, SANE_NAME_SCAN_SOURCE);
        for (const QString &value : stringList(source))
            if (SaneScannerBackend::functionalUnitTypeForSource(value) == type) {
                if (!setString(handle, source, value)) {
                    emit unitSelected(scanner, ScannerFunctionalUnit(), text("_ScanPictureSheet_OptionNotSet"));
                    return;
                }
                break;
            }
        // The whole scan area.
        for (const char *name : {SANE_NAME_SCAN_TL_X, SANE_NAME_SCAN_TL_Y})
            if (const Option corner = findOption(handle, name))
                if (const auto r = range(corner))
                    setNumber(handle, corner, r->first);
        // The bottom right corner goes to the upper end of its range, for example 215.9 for a
        // range from 0 to 215.9. A corner without a range is left alone.
        for (const char *name : {SANE_NAME_SCAN_BR_X, SANE_NAME_SCAN_BR_Y})
            if (const Option corner = findOption(handle, name))
                if (const auto r = range(corner))
                    setNumber(handle, corner, r->second);
        // Read after the changes above, so the description matches the source now in use.
        ScannerFunctionalUnit unit = describeUnit(handle);
        unit.type = type;
        emit unitSelected(scanner, unit, QString());
    }

    void setResolution(const QString &scanner, int dpi)
    {
        // A scanner without a settable resolution ignores this silently; the result of setNumber
        // is not reported.
        if (SANE_Handle handle = handleOf(scanner))
            setNumber(handle, findOption(handle, SANE_NAME_SCAN_RESOLUTION), dpi);
    }

    void setColorMode(const QString &scanner, int bitDepth, int pixelDataType)
    {
        SANE_Handle handle = handleOf(scanner);
        if (!handle)
            return;
        const Option mode = findOption(handle, SANE_NAME_SCAN_MODE);
        const QStringList modes = stringList(mode);
        QString chosen;
        // Type 0 prefers a line art mode and falls back to gray: with "Gray" and "Color" on offer
        // it takes "Gray". Type 2 asks for color, and other types ask for gray.
        if (pixelDataType == 0)
            chosen = modeOfKind(modes, ModeKind::Lineart);
        if (chosen.isEmpty())
            chosen = modeOfKind(modes, pixelDataType == 2 ? ModeKind::Color : ModeKind::Gray);
        if (!chosen.isEmpty())
            setString(handle, mode, chosen);
        // Looked up after the mode is set, since a mode change can switch the depth option on or
        // off. The depth is sent only if the option lists it.
        const Option depth = findOption(handle, SANE_NAME_BIT_DEPTH);
        if (depth && wordList(depth).contains(bitDepth))
            setNumber(handle, depth, bitDepth);
    }

    void scan(const QString &scanner, const QString &path)
    {
        SANE_Handle handle = handleOf(scanner);
        if (!handle)
            return;
        QImage image;
        // A failed read or write sends encounteredError and then completed with the same text;
        // success sends scanned and then completed with an empty one. Whoever waits for completed
        // is thus released in both cases.
        const QString error = readImage(handle, &image);
        if (!error.isEmpty()) {
            emit encounteredError(scanner, error);
            emit completed(scanner, error);
            return;
        }
        // The format is named explicitly, so the suffix of the path does not decide it.
        QImageWriter writer(path, "png");
        if (!writer.write(image)) {
            const QString writeError = text("_ScanPictureSheet_FileNotWritten");
            emit encounteredError(scanner, writeError);
            emit completed(scanner, writeError);
            return;
        }
        emit scanned(scanner, path);
        emit completed(scanner, QString());
    }

signals:
    void listed(const QList<ScannerDevice> &devices);
    void sessionOpened(const QString &scanner, const QString &error);
    void ready(const QString &scanner, const QList<int> &types);
    void unitSelected(const QString &scanner, const ScannerFunctionalUnit &unit, const QString &error);
    void scanned(const QString &scanner, const QString &path);
    void completed(const QString &scanner, const QString &error);
    void encounteredError(const QString &scanner, const QString &error);

private:
    struct OpenScanner
    {
        SANE_Handle handle = nullptr;
    };

    // Reports an unopened scanner itself, so callers just return when they get null.
    SANE_Handle handleOf(const QString &scanner)
    {
        const auto it = m_open.constFind(scanner);
        if (it == m_open.constEnd()) {
            emit encounteredError(scanner, text("_ScanPictureSheet_ScannerNotOpen"));
            return nullptr;
        }
        return it.value().handle;
    }

    static QList<int> unitTypes(SANE_Handle handle)
    {
        QList<int> types;
        // One entry for each source, in the scanner's order and with repeats kept: "Flatbed", "ADF
        // Front" and "ADF Duplex" give 0, 3, 3. A scanner that lists no sources is given the
        // single type 0.
        for (const QString &value : stringList(findOption(handle, SANE_NAME_SCAN_SOURCE)))
            types << SaneScannerBackend::functionalUnitTypeForSource(value);
        if (types.isEmpty())
            types << 0;
        return types;
    }

    // Describes the options as they stand at the moment of the call and changes none of them. What
    // cannot be read gets a fallback, such as resolution 0.
    static ScannerFunctionalUnit describeUnit(SANE_Handle handle)
    {
        ScannerFunctionalUnit unit;
        const Option resolution = findOption(handle, SANE_NAME_SCAN_RESOLUTION);
        if (const QList<double> words = wordList(resolution); !words.isEmpty()) {
            for (double value : words)
                if (value >= 1)
                    unit.supportedResolutions << int(std::lround(value));
        } else if (const auto r = range(resolution)) {
            // Rounding inwards keeps the results inside the scanner's limits: 74.5 to 600.5
            // becomes 75 to 600.
            unit.supportedResolutions = SaneScannerBackend::resolutionsInRange(int(std::ceil(r->first)),
                                                                              int(std::floor(r->second)));
        }
        // std::unique drops only neighbouring repeats, so the sort has to come first: 300, 75, 300
        // becomes 75, 300.
        std::sort(unit.supportedResolutions.begin(), unit.supportedResolutions.end());
        unit.supportedResolutions.erase(std::unique(unit.supportedResolutions.begin(), unit.supportedResolutions.end()),
                                        unit.supportedResolutions.end());
        unit.resolution = int(std::lround(numberValue(handle, resolution).value_or(0)));

        const Option mode = findOption(handle, SANE_NAME_SCAN_MODE);
        const QStringList modes = stringList(mode);
        const ModeKind currentMode = kindOfMode(stringValue(handle, mode));
        const Option depth = findOption(handle, SANE_NAME_BIT_DEPTH);
        QList<int> depths;
        for (double value : wordList(depth))
            depths << int(value);
        // A range is reduced to the depths readImage can decode: 8 to 16 yields 8 and 16.
        if (const auto r = range(depth))
            for (int candidate : {1, 8, 16})
                if (candidate >= r->first && candidate <= r->second)
                    depths << candidate;
        // Without a usable depth option the modes decide: "Lineart" and "Gray" give 1 and 8, and
        // no modes at all give 8. If depths are listed but 1 is not, a line art mode still adds it
        // in front, so 8 and 16 become 1, 8, 16.
        if (depths.isEmpty()) {
            if (!modeOfKind(modes, ModeKind::Lineart).isEmpty())
                depths << 1;
            if (!modeOfKind(modes, ModeKind::Gray).isEmpty() || !modeOfKind(modes, ModeKind::Color).isEmpty()
                || modes.isEmpty())
                depths << 8;
        } else if (!depths.contains(1) && !modeOfKind(modes, ModeKind::Lineart).isEmpty()) {
            depths.prepend(1);
        }
        unit.supportedBitDepths = depths;
        const std::optional<double> currentDepth = numberValue(handle, depth);
        // Line art counts as 1 bit whatever the depth option says, and an unreadable depth counts
        // as 8. The type then follows: 0 for one bit, 1 for gray and 2 for the rest, including
        // unrecognized modes.
        unit.bitDepth = currentMode == ModeKind::Lineart ? 1 : int(currentDepth.value_or(8));
        unit.pixelDataType = currentMode == ModeKind::Lineart || unit.bitDepth == 1 ? 0
                             : currentMode == ModeKind::Gray                       ? 1
                                                                                   : 2;
        const Option width = findOption(handle, SANE_NAME_SCAN_BR_X);
        const Option height = findOption(handle, SANE_NAME_SCAN_BR_Y);
        // The far ends of the two ranges serve as the size, and only when both are in millimetres.
        // A scanner that measures in pixels leaves physicalSize unset.
        if (const auto w = range(width), h = range(height);
            w && h && width.descriptor->unit == SANE_UNIT_MM && height.descriptor->unit == SANE_UNIT_MM)
            unit.physicalSize = QSizeF(w->second, h->second);
        return unit;
    }

    // Reads every frame of one scan into an image. The sizes the scanner reports are checked
    // before anything is allocated.
    QString readImage(SANE_Handle handle, QImage *image)
    {
        SANE_Status status = sane_start(handle);
        if (status != SANE_STATUS_GOOD)
            return statusText(status);
        QImage result;
        // One pass per frame. Some scanners send red, green and blue as separate frames, which are
        // merged into the same result.
        for (;;) {
            SANE_Parameters parameters;
            // The parameters are asked for after sane_start, because before it they are only an
            // estimate.
            status = sane_get_parameters(handle, &parameters);
            if (status != SANE_STATUS_GOOD) {
                sane_cancel(handle);
                return statusText(status);
            }
            const int width = parameters.pixels_per_line;
            const bool rgb = parameters.format == SANE_FRAME_RGB;
            const bool singleColour = parameters.format == SANE_FRAME_RED || parameters.format == SANE_FRAME_GREEN
                                      || parameters.format == SANE_FRAME_BLUE;
            const int depth = parameters.depth;
            // The smallest line that can hold the pixels. For a width of 2550 that is 319 bytes at
            // 1 bit, 7650 for RGB at 8 bits and 5100 for gray at 16 bits. The 64-bit arithmetic
            // keeps a huge reported width from overflowing.
            const qint64 minimumBytesPerLine =
                depth == 1 ? (qint64(width) + 7) / 8 : qint64(width) * (rgb ? 3 : 1) * (depth / 8);
            // Lines of -1 mean that the height is not known in advance. A line may carry up to 64
            // bytes of padding. The limits also ensure that a line has at least one byte, which
            // the division further down relies on, and that the pixel loops stay inside each line.
            const bool sane = width > 0 && width <= 100000 && (parameters.lines == -1 || (parameters.lines > 0 && parameters.lines <= 100000))
                              && (depth == 1 || depth == 8 || depth == 16) && !(rgb && depth == 1)
                              && (rgb || singleColour || parameters.format == SANE_FRAME_GRAY)
                              && parameters.bytes_per_line >= minimumBytesPerLine
                              && parameters.bytes_per_line <= minimumBytesPerLine + 64
                              && (parameters.lines == -1
                                  || qint64(parameters.bytes_per_line) * parameters.lines
                                         <= SaneScannerBackend::MaximumImageBytes);
            if (!sane) {
                sane_cancel(handle);
                return text("_ScanPictureSheet_ImpossibleImageSize");
            }
            const qint64 bytesPerLine = parameters.bytes_per_line;
            QByteArray data;
            if (parameters.lines > 0)
                data.reserve(bytesPerLine * parameters.lines);
            // Chunks do not have to end at line boundaries, so the frame is collected whole and
            // cut into lines afterwards.
            std::vector<SANE_Byte> buffer(256 * 1024);
            SANE_Int length = 0;
            while ((status = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length)) == SANE_STATUS_GOOD) {
                // Checked after each successful read, so a cancel takes effect when the current
                // sane_read returns. The chunk just read is dropped.
                if (cancelRequested) {
                    sane_cancel(handle);
                    return text("_ScanPictureSheet_ScanCancelled");
                }
                data.append(reinterpret_cast<const char *>(buffer.data()), length);
                // With an unknown height the earlier check could not limit the total, and a
                // scanner may also send more than it announced.
                if (data.size() > SaneScannerBackend::MaximumImageBytes) {
                    sane_cancel(handle);
                    return text("_ScanPictureSheet_ImpossibleImageSize");
                }
            }
            // SANE_STATUS_EOF is the normal end of a frame; another status that ends the loop is
            // an error.
            if (status != SANE_STATUS_EOF) {
                sane_cancel(handle);
                return statusText(status);
            }
            // Only whole lines count: 2500 bytes at 1000 per line make 2. Lines beyond the
            // announced height are dropped, and a scan that delivers fewer gives a shorter image.
            int lines = int(data.size() / bytesPerLine);
            if (parameters.lines > 0)
                lines = std::min(lines, parameters.lines);
            if (lines <= 0) {
                sane_cancel(handle);
                return text("_ScanPictureSheet_EmptyScan");
            }
            // A later frame of the same size keeps the image, and with it the channels already
            // written. Different dimensions start again from a white one.
            if (result.isNull() || result.width() != width || result.height() != lines) {
                result = QImage(width, lines, rgb || singleColour ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
                result.fill(Qt::white);
            }
            const auto sample = [&](const uchar *line, int index) -> int {
                if (depth == 8)
                    return line[index];
                quint16 value;
                std::memcpy(&value, line + 2 * index, 2); // the machine's byte order
                // Keeps the high byte of a 16-bit sample: 0xABCD becomes 0xAB. The copy above
                // avoids reading a 16-bit value from an unaligned address.
                return value >> 8;
            };
            for (int y = 0; y < lines; ++y) {
                // Stepping by bytesPerLine skips the padding. The output row is fetched through
                // scanLine because QImage pads its rows in its own way.
                const auto *line = reinterpret_cast<const uchar *>(data.constData() + y * bytesPerLine);
                uchar *out = result.scanLine(y);
                for (int x = 0; x < width; ++x) {
                    // The leftmost pixel is the highest bit: pixel 10 is in byte 1 under the mask
                    // 0x20.
                    if (depth == 1) {
                        // A set bit is black.
                        out[x] = (line[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
                    } else if (rgb) {
                        for (int c = 0; c < 3; ++c)
                            out[3 * x + c] = uchar(sample(line, 3 * x + c));
                    } else if (singleColour) {
                        // A separate color frame fills just its own byte of each pixel: green
                        // writes bytes 1, 4, 7 and so on.
                        const int channel = parameters.format == SANE_FRAME_RED ? 0
                                            : parameters.format == SANE_FRAME_GREEN ? 1 : 2;
                        out[3 * x + channel] = uchar(sample(line, x));
                    } else {
                        out[x] = uchar(sample(line, x));
                    }
                }
            }
            if (parameters.last_frame)
                break;
            // The next frame is started without sane_cancel in between, as cancelling would end
            // the whole scan.
            status = sane_start(handle);
            if (status != SANE_STATUS_GOOD) {
                sane_cancel(handle);
                return statusText(status);
            }
        }
        // A scan ends with sane_cancel, also after the last frame.
        sane_cancel(handle);
        *image = result;
        // An empty text means success. The error returns above leave *image untouched.
        return {};
    }

    bool m_initialized = false;
    // Open handles by scanner identifier, used on the worker thread only and therefore without a
    // lock.
    QHash<QString, OpenScanner> m_open;
};

// --- backend ----------------------------------------------------------------------------------

namespace {

// A backend set from outside. It takes precedence over the SANE one and is not deleted here;
// setting null brings the SANE one back.
ScannerBackend *g_sharedScannerBackend = nullptr;
QPointer<SaneScannerBackend> g_saneBackend;

void shutDownSane()
{
    // Runs while the application object is being destroyed. The destructor calls shutDown again,
    // which returns at once.
    if (g_saneBackend) {
        g_saneBackend->shutDown();
        delete g_saneBackend.data();
    }
}

} // namespace

ScannerBackend *ScannerBackend::sharedBackend()
{
    if (g_sharedScannerBackend)
        return g_sharedScannerBackend;
    if (!g_saneBackend) {
        g_saneBackend = new SaneScannerBackend;
        // sane_exit before the application object goes.
        qAddPostRoutine(shutDownSane);
    }
    return g_saneBackend;
}

void ScannerBackend::setSharedBackend(ScannerBackend *backend)
{
    g_sharedScannerBackend = backend;
}

SaneScannerBackend::SaneScannerBackend()
{
    // Signals from the worker cross threads, and queued arguments must be known to Qt's type
    // system.
    qRegisterMetaType<ScannerDevice>();
    qRegisterMetaType<ScannerFunctionalUnit>();
    qRegisterMetaType<QList<ScannerDevice>>();
    m_thread.setObjectName(QStringLiteral("SaneScanner"));
    m_worker = new SaneScannerWorker;
    // The worker has no parent, since Qt refuses to move an object that has one. It is deleted
    // through the finished signal instead.
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    bool available = false;
    // Waits until sane_init has run, so isAvailable is right as soon as the constructor returns
    // and the reference to the local stays valid. The thread must already be running, or this
    // would wait forever.
    QMetaObject::invokeMethod(m_worker, [this, &available] { available = m_worker->initialize(); },
                              Qt::BlockingQueuedConnection);
    m_available = available;

    // The worker lives on the other thread, so these connections are queued and the slots run on
    // the backend's thread.
    connect(m_worker, &SaneScannerWorker::listed, this, &SaneScannerBackend::devicesListed);
    connect(m_worker, &SaneScannerWorker::sessionOpened, this, &ScannerBackend::sessionOpened);
    connect(m_worker, &SaneScannerWorker::ready, this, &ScannerBackend::deviceBecameReady);
    connect(m_worker, &SaneScannerWorker::unitSelected, this, &ScannerBackend::functionalUnitSelected);
    connect(m_worker, &SaneScannerWorker::scanned, this, &ScannerBackend::scannedToPath);
    connect(m_worker, &SaneScannerWorker::completed, this, &ScannerBackend::scanCompleted);
    connect(m_worker, &SaneScannerWorker::encounteredError, this, &ScannerBackend::errorEncountered);

    m_pollTimer.setInterval(PollIntervalMilliseconds);
    connect(&m_pollTimer, &QTimer::timeout, this, &SaneScannerBackend::poll);
}

SaneScannerBackend::~SaneScannerBackend()
{
    shutDown();
}

void SaneScannerBackend::shutDown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_pollTimer.stop();
    if (m_worker) {
        // Raised before the blocking call below, which has to wait its turn behind a running scan;
        // the flag makes that scan stop at its next read.
        m_worker->cancelRequested = true;
        SaneScannerWorker *worker = m_worker;
        QMetaObject::invokeMethod(worker, [worker] { worker->shutDown(); }, Qt::BlockingQueuedConnection);
    }
    // Only after the worker has closed SANE, because the blocking call needs the thread's event
    // loop. Finishing the thread deletes the worker, and the null pointer then turns later
    // requests into no-ops.
    m_thread.quit();
    m_thread.wait();
    m_worker = nullptr;
}

bool SaneScannerBackend::isAvailable() const
{
    return m_available && !m_shutDown;
}

// The order settles names that fit several groups: "Negative Film" is 2 although it contains
// "film". "Transparency Unit" gives 1, "ADF Duplex" 3 and "Flatbed" 0; a name that fits none gives
// 4.
int SaneScannerBackend::functionalUnitTypeForSource(const QString &source)
{
    const QString s = source.toLower();
    if (s.contains(u"negative"))
        return 2;
    if (s.contains(u"transparen") || s.contains(u"slide") || s.contains(u"positive") || s.contains(u"film")
        || s == u"tpu")
        return 1;
    if (s.contains(u"feeder") || s.contains(u"adf") || s.contains(u"duplex") || s.contains(u"automatic"))
        return 3;
    if (s.contains(u"flatbed") || s.contains(u"normal") || s.contains(u"platen"))
        return 0;
    return 4;
}

QList<int> SaneScannerBackend::resolutionsInRange(int minimum, int maximum)
{
    QList<int> resolutions;
    for (int step : {75, 100, 150, 200, 300, 600, 1200})
        if (step >= minimum && step <= maximum)
            resolutions << step;
    // Reached when no common step fits: 1600 to 3200 gives its two ends, and 400 to 400 gives 400
    // once. A minimum of 0 or a reversed range gives an empty list.
    if (resolutions.isEmpty() && minimum > 0 && maximum >= minimum) {
        resolutions << minimum;
        if (maximum != minimum)
            resolutions << maximum;
    }
    return resolutions;
}

void SaneScannerBackend::startBrowsing()
{
    if (!isAvailable())
        return;
    // Browsers are counted, so two starts need two stops. The first one polls at once instead of
    // waiting a full interval. A start while unavailable is not counted.
    if (m_browsers++ == 0) {
        poll();
        m_pollTimer.start();
    }
}

void SaneScannerBackend::stopBrowsing()
{
    if (m_browsers > 0 && --m_browsers == 0)
        m_pollTimer.stop();
}

void SaneScannerBackend::poll()
{
    // One look at a time: a slow network backend does not pile up requests.
    if (m_pollRunning || !m_worker)
        return;
    // Cleared in devicesListed. The listing is queued behind other work, so during a scan at most
    // one poll waits.
    m_pollRunning = true;
    SaneScannerWorker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->listDevices(); }, Qt::QueuedConnection);
}

void SaneScannerBackend::devicesListed(const QList<ScannerDevice> &devices)
{
    m_pollRunning = false;
    // Both differences are taken before m_devices changes, and departures are announced before
    // arrivals.
    QList<ScannerDevice> gone;
    for (const ScannerDevice &known : std::as_const(m_devices))
        if (!devices.contains(known))
            gone << known;
    QList<ScannerDevice> arrived;
    for (const ScannerDevice &device : devices)
        if (!m_devices.contains(device))
            arrived << device;
    for (int i = 0; i < gone.size(); ++i) {
        m_devices.removeAll(gone[i]);
        // The flag says whether more removals follow: three lost scanners send true, true, false.
        // The arrivals below use it the same way.
        emit deviceRemoved(gone[i].identifier, i + 1 < gone.size());
    }
    for (int i = 0; i < arrived.size(); ++i) {
        m_devices.append(arrived[i]);
        emit deviceAdded(arrived[i], i + 1 < arrived.size());
    }
}

// Arguments are captured by copy, because the caller's references may be gone when the worker gets
// to the call. After shutdown the macro returns from the method that uses it.
#define ALR_ON_WORKER(call)                                                                         \
    do {                                                                                            \
        if (!m_worker)                                                                              \
            return;                                                                                 \
        SaneScannerWorker *worker = m_worker;                                                       \
        QMetaObject::invokeMethod(worker, [=] { worker->call; }, Qt::QueuedConnection);             \
    } while (false)

void SaneScannerBackend::requestOpenSession(const QString &scanner)
{
    ALR_ON_WORKER(openSession(scanner));
}

void SaneScannerBackend::requestCloseSession(const QString &scanner)
{
    ALR_ON_WORKER(closeSession(scanner));
}

void SaneScannerBackend::requestSelectFunctionalUnit(const QString &scanner, int type)
{
    ALR_ON_WORKER(selectUnit(scanner, type));
}

void SaneScannerBackend::setResolution(const QString &scanner, int dpi)
{
    ALR_ON_WORKER(setResolution(scanner, dpi));
}

void SaneScannerBackend::setColorMode(const QString &scanner, int bitDepth, int pixelDataType)
{
    ALR_ON_WORKER(setColorMode(scanner, bitDepth, pixelDataType));
}

void SaneScannerBackend::requestScan(const QString &scanner, const QString &pngPath)
{
    // Cleared when the scan is requested, not when it begins, so a cancel that arrives while the
    // request is still queued is kept.
    if (m_worker)
        m_worker->cancelRequested = false;
    ALR_ON_WORKER(scan(scanner, pngPath));
}

// The scanner name is ignored: there is one flag for the worker, which runs one scan at a time.
void SaneScannerBackend::cancelScan(const QString &)
{
    // Seen by the worker between two reads; it then calls sane_cancel itself.
    if (m_worker)
        m_worker->cancelRequested = true;
}

#include "SaneScannerBackend.moc"
