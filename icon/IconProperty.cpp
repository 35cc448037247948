/*
 * Decodes the run-coded words in one loop that copies them out or, given no destination, only
 * moves past them. The place inside a piece is kept between calls, so a slice may end anywhere,
 * even mid-run.
 */
#include "IconProperty.h"

#include <algorithm>

namespace vexmar {

std::size_t IconPropertyReader::Read(std::span<std::uint32_t> into) {
    return Advance(into.size(), into.data());
}

void IconPropertyReader::Skip(std::size_t count) {
    Advance(count, nullptr);
}

std::size_t IconPropertyReader::Advance(std::size_t count, std::uint32_t* into) {
    std::size_t done = 0;
    while (done < count) {
        if (leftInPiece_ == 0) {
            if (next_ >= coded_.size()) {
                break;
            }
            const std::uint32_t header = coded_[next_++];
            repeating_ = (header & kIconRunFlag) != 0;
            // A code cut short ends where its words do.
            const std::size_t available = coded_.size() - next_;
            leftInPiece_ = repeating_ ? (available > 0 ? header & ~kIconRunFlag : 0)
                                      : std::min<std::size_t>(header, available);
            // A piece can be empty (a count of 0, or a run with its word cut off), so the loop
            // looks again before taking a step.
            continue;
        }
        const std::size_t step = std::min(leftInPiece_, count - done);
        if (into != nullptr) {
            if (repeating_) {
                std::fill_n(into + done, step, coded_[next_]);
            } else {
                const auto words = coded_.subspan(next_, step);
                std::copy(words.begin(), words.end(), into + done);
            }
        }
        done += step;
        leftInPiece_ -= step;
        // A run keeps next_ on its one word until spent: from {0x80000003, 7, 2, 8, 9}, reading
        // two words gives 7 7 and leaves next_ at 1 with one 7 due.
        if (!repeating_) {
            next_ += step;
        } else if (leftInPiece_ == 0) {
            ++next_;
        }
    }
    return done;
}

} // namespace vexmar
