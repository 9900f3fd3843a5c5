/*
 * Takes each unit the display shows and splits it into lines. It drops filtered and letterless
 * lines, keeps the rest per world for review, and queues the ones worth saying. The program's
 * messages arrive through the announce hook set in the constructor. The speech keys interrupt the
 * queue rather than wait in it, and the review keys move a numbered cursor over the current
 * world's kept lines.
 */
#include "speech/SpeechOutput.h"

#include "core/Program.h"
#include "core/Speaker.h"
#include "incoming/ChatRouting.h"

#include <algorithm>

namespace lanthorn {

namespace {

/// A line of a world in the background is spoken when the chat pane would take it with pages
/// sent there: channel, page and puppet lines.
bool pageOrChatLine(const QByteArray& plain, const WorldState& world)
{
    // A scratch state with split screen and pages-to-chat on, carrying only the world's own puppet
    // choice, makes RouteMushLine answer as if pages went to the chat pane.
    WorldState routing;
    routing.SplitScreen = true;
    routing.PagesToChat = true;
    routing.PuppetsToChat = world.PuppetsToChat;
    return RouteMushLine(plain, routing) == DisplayTarget::Chat;
}

} // namespace

SpeechOutput::SpeechOutput(Program& program, Speaker& speaker)
    : m_program(program)
    , m_state(program.state)
    , m_speaker(speaker)
    , m_queue(speaker)
{
    m_program.announce = [this](const QString& text) { announce(text); };
}

SpeechOutput::~SpeechOutput()
{
    // Clears the hook so Program no longer calls into this object once it is gone.
    m_program.announce = nullptr;
}

void SpeechOutput::setOn(bool on)
{
    m_state.SpeechOn = on;
    if (!on)
        m_queue.clear();
}

bool SpeechOutput::available() const
{
    return m_speaker.available();
}

void SpeechOutput::unitShown(int slot, const QByteArray& plain)
{
    const SiteRecord* site = m_state.findSiteOf(slot);
    if (!site || site->Silent)
        return;
    const bool current = slot == m_state.CurrentWorld;
    // An empty piece of a split, such as the one after a trailing newline, is dropped in line() by
    // the letter check.
    if (!plain.contains('\n')) {
        line(slot, plain, current);
        return;
    }
    // A MUD chunk: each of its lines is a line to speak.
    for (QByteArray part : plain.split('\n')) {
        if (part.endsWith('\r'))
            part.chop(1);
        line(slot, part, current);
    }
}

void SpeechOutput::line(int slot, const QByteArray& plain, bool current)
{
    // Filters match the raw bytes, before decoding and trimming.
    if (filtered(plain))
        return;
    const QString text = QString::fromUtf8(plain).trimmed();
    // A rule of dashes or stars says nothing and takes long to hear.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        return;
    Review& review = m_reviews[slot];
    review.lines.push_back(text);
    // Line numbers keep counting as the oldest lines are dropped. After 501 lines, first is 1 and
    // the kept lines are numbers 1 to 501, so a review cursor keeps its meaning.
    if (review.lines.size() > std::size_t(kReviewLines)) {
        review.lines.pop_front();
        ++review.first;
    }
    // Every kept line goes into review, but a background world's line is spoken only when it would
    // route to chat.
    if (current) {
        say(text);
    } else if (pageOrChatLine(plain, m_state.world(slot))) {
        const SiteRecord* site = m_state.findSiteOf(slot);
        say(site->Name + QStringLiteral(": ") + text);
    }
}

bool SpeechOutput::filtered(const QByteArray& plain)
{
    if (m_state.SpeechFilters.isEmpty())
        return false;
    // The patterns are compiled again only when the filter texts differ from the copy last
    // compiled.
    if (m_filterSource.size() != m_state.SpeechFilters.size()
        || !std::equal(m_filterSource.cbegin(), m_filterSource.cend(), m_state.SpeechFilters.cbegin(),
            [](const PatternEntry& a, const PatternEntry& b) { return a.Text == b.Text; })) {
        m_filterSource = m_state.SpeechFilters;
        QList<QByteArray> patterns;
        for (const PatternEntry& entry : m_filterSource)
            patterns.append(entry.Text);
        m_filters = PatternList(patterns);
    }
    return m_filters.firstMatch(plain) >= 0;
}

void SpeechOutput::say(const QString& text)
{
    // m_last is whatever was queued last, line or message; sayNow and the review keys leave it
    // alone.
    m_last = text;
    m_queue.enqueue(text);
}

void SpeechOutput::announce(const QString& text)
{
    if (!m_state.SpeechOn || text.trimmed().isEmpty())
        return;
    say(text.trimmed());
}

void SpeechOutput::sayNow(const QString& text)
{
    m_queue.interrupt(text);
}

void SpeechOutput::StopSpeaking()
{
    m_queue.clear();
}

void SpeechOutput::RepeatLastLine()
{
    m_queue.interrupt(m_last.isEmpty() ? QStringLiteral("Nothing has been said yet.") : m_last);
}

void SpeechOutput::ReviewBack()
{
    Review& review = currentReview();
    const qint64 newest = review.first + qint64(review.lines.size()) - 1;
    const qint64 number = review.cursor < 0 ? newest : review.cursor - 1;
    if (review.lines.empty() || number < review.first) {
        m_queue.interrupt(QStringLiteral("No earlier line."));
        return;
    }
    reviewAt(review, number);
}

void SpeechOutput::ReviewForward()
{
    Review& review = currentReview();
    const qint64 newest = review.first + qint64(review.lines.size()) - 1;
    if (review.cursor < 0 || review.cursor >= newest) {
        m_queue.interrupt(QStringLiteral("No later line."));
        return;
    }
    // The max moves to the oldest kept line when the cursor's line has since been dropped: cursor
    // 3 with first 10 goes to 10.
    reviewAt(review, std::max(review.cursor + 1, review.first));
}

void SpeechOutput::reviewAt(Review& review, qint64 number)
{
    review.cursor = number;
    m_queue.interrupt(review.lines[std::size_t(number - review.first)]);
}

void SpeechOutput::SayActivity()
{
    QList<std::pair<int, QString>> listed;
    for (int slot = 0; slot < m_state.WorldStates.size(); ++slot) {
        const WorldState& world = m_state.WorldStates[slot];
        const SiteRecord* site = m_state.findSiteOf(slot);
        if (world.InUse && world.ActivityListed && site)
            listed.append({ world.ActivityIndex, QString::number(slot + 1) + u' ' + site->Name });
    }
    if (listed.isEmpty()) {
        m_queue.interrupt(QStringLiteral("No new activity."));
        return;
    }
    // The stable sort keeps slot order for equal indexes. Example: slot 3 at index 0 and slot 0 at
    // index 1 give "New activity in 4 …, 1 …".
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList captions;
    for (const auto& entry : listed)
        captions.append(entry.second);
    m_queue.interrupt(QStringLiteral("New activity in ") + captions.join(QStringLiteral(", ")) + u'.');
}

SpeechOutput::Review& SpeechOutput::currentReview()
{
    // operator[] creates an empty review for a world that has none yet.
    Review& review = m_reviews[m_state.CurrentWorld];
    if (m_reviewWorld != m_state.CurrentWorld) {
        m_reviewWorld = m_state.CurrentWorld;
        review.cursor = -1;
    }
    return review;
}

void SpeechOutput::forgetWorld(int slot)
{
    m_reviews.remove(slot);
}

} // namespace lanthorn
