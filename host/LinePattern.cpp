/*
 * Parses a pattern by recursive descent into a tree of nodes, measures that tree, flattens it into
 * a linear program and runs the program over a line. The parse methods share one cursor, at_, and
 * report failure by returning false with the reason left in error_, so a caller has only to
 * return. The size is computed on the tree before any step is made, because a few nested counts
 * can describe a huge program. Searching reads the finished program and its byte sets without
 * changing them, so a compiled pattern carries no state from one search to the next.
 */
#include "host/LinePattern.h"

#include <cstdint>
#include <utility>

namespace host {

namespace {

using ByteSet = std::bitset<256>;

// Both ends are included. The counter is wider than a byte, so a range that ends at 255 still
// terminates instead of wrapping to 0.
ByteSet range(unsigned first, unsigned last)
{
    ByteSet set;
    for (unsigned byte = first; byte <= last; ++byte) {
        set.set(byte);
    }
    return set;
}

ByteSet digits() { return range('0', '9'); }
// ASCII only, like digits() and spaces(): bytes from 128 up are in none of the three sets, so the
// complements \D, \W and \S take them.
ByteSet wordBytes() { return range('a', 'z') | range('A', 'Z') | digits() | ByteSet().set('_'); }
ByteSet spaces()
{
    ByteSet set;
    for (unsigned char byte : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        set.set(byte);
    }
    return set;
}
ByteSet single(unsigned char byte) { return ByteSet().set(byte); }

// -1 marks a character that is no hexadecimal digit, which the caller tests before it combines two
// values.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A parsed pattern, before it becomes steps.
struct Node {
    enum class Kind { Bytes, LineStart, LineEnd, Sequence, Either, Repeat };
    Kind kind = Kind::Sequence;
    // Read for Bytes alone. An empty set is legal and takes no byte at all; the class [] gives
    // one.
    ByteSet bytes;
    std::vector<Node> parts; // Sequence and Either; Repeat: the repeated one
    int min = 0;
    int max = 0; // Repeat: -1 without a bound
};

// One above the limit is enough to say "too large", and the sum of two capped values stays far
// from overflowing.
constexpr std::size_t kTooLarge = kMaxPatternProgram + 1;

std::size_t add(std::size_t a, std::size_t b) { return a + b > kTooLarge ? kTooLarge : a + b; }
// The cap is tested by division, so a product that is too large is never formed: for a = 5, 4097 /
// 5 is 819, and a count of 1000 gives 4097 at once. The zero test has to come first, or the
// division could be by 0.
std::size_t times(std::size_t a, std::size_t count)
{
    if (a == 0 || count == 0) {
        return 0;
    }
    return count > kTooLarge / a ? kTooLarge : add(0, a * count);
}

// The steps a node compiles to, counted before any is made, capped just above the limit.
std::size_t stepCount(const Node& node)
{
    // The cases mirror emit(): a change to the steps made there needs the same change here, or the
    // limit tested in compile() no longer describes the real program.
    switch (node.kind) {
    case Node::Kind::Bytes:
    case Node::Kind::LineStart:
    case Node::Kind::LineEnd:
        return 1;
    case Node::Kind::Sequence: {
        std::size_t count = 0;
        for (const Node& part : node.parts) {
            count = add(count, stepCount(part));
        }
        return count;
    }
    case Node::Kind::Either: {
        // A split and a jump for each alternative but the last.
        std::size_t count = times(2, node.parts.size() - 1);
        for (const Node& part : node.parts) {
            count = add(count, stepCount(part));
        }
        return count;
    }
    case Node::Kind::Repeat: {
        const std::size_t once = stepCount(node.parts.front());
        const std::size_t required = times(once, static_cast<std::size_t>(node.min));
        // The open end is one more copy of the part between a split and a jump back, so a{2,}
        // counts 2 + (1 + 2) = 5.
        if (node.max < 0) {
            return add(required, add(once, 2));
        }
        // Each optional copy has a split of its own in front, so a{2,4} counts 2 + 2 * (1 + 1) =
        // 6.
        return add(required, times(add(once, 1), static_cast<std::size_t>(node.max - node.min)));
    }
    }
    return kTooLarge;
}

} // namespace

// Serves a single compile() call, since the cursor is not reset. It holds only a view of the text,
// so the pattern's characters must outlive it.
class PatternCompiler {
public:
    explicit PatternCompiler(std::string_view text) : text_(text) {}

    std::shared_ptr<const LinePattern> compile(std::string& error)
    {
        Node root;
        if (!parseAlternatives(root)) {
            error = error_;
            return nullptr;
        }
        // The outermost alternatives stop at the end of the text or at a ')' that no group has
        // taken, so anything left over means a stray ')'.
        if (at_ < text_.size()) {
            error = "unmatched ')' at " + std::to_string(at_ + 1);
            return nullptr;
        }
        // The added 1 is the closing Match step. A count capped at 4097 fails here too, however
        // large the true size is.
        if (stepCount(root) + 1 > kMaxPatternProgram) {
            error = "it repeats too much (more than " + std::to_string(kMaxPatternProgram) + " steps)";
            return nullptr;
        }
        // The constructor is private and open to this class as a friend; std::make_shared would
        // call it from outside and not compile. The shared_ptr owns the object, and pattern_ is a
        // plain alias for emit() and push().
        std::shared_ptr<LinePattern> pattern(new LinePattern());
        pattern_ = pattern.get();
        emit(root);
        // Match comes last, so every other step has a successor and pc + 1 in search() stays
        // inside the program.
        pattern_->program_.push_back({LinePattern::Op::Match, 0, 0});
        return pattern;
    }

private:
    // The position counts from 1 and is taken from the cursor, so a caller that wants to name a
    // character already consumed steps back first.
    bool fail(const std::string& message)
    {
        error_ = message + " at " + std::to_string(at_ + 1);
        return false;
    }
    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return text_[at_]; }

    // On success the cursor stands at the end or at a ')'. A lone alternative is passed up as it
    // is, so an Either node has at least two parts and the size() - 1 in stepCount() cannot wrap.
    bool parseAlternatives(Node& node)
    {
        Node first;
        if (!parseSequence(first)) {
            return false;
        }
        if (atEnd() || peek() != '|') {
            node = std::move(first);
            return true;
        }
        node.kind = Node::Kind::Either;
        node.parts.push_back(std::move(first));
        while (!atEnd() && peek() == '|') {
            ++at_;
            Node next;
            if (!parseSequence(next)) {
                return false;
            }
            node.parts.push_back(std::move(next));
        }
        return true;
    }

    // The result may have no parts: an empty pattern, "()" and the right side of "a|" are empty
    // sequences, which match without taking a byte.
    bool parseSequence(Node& node)
    {
        node.kind = Node::Kind::Sequence;
        while (!atEnd() && peek() != '|' && peek() != ')') {
            Node atom;
            if (!parseAtom(atom) || !parseQuantifier(atom)) {
                return false;
            }
            node.parts.push_back(std::move(atom));
        }
        return true;
    }

    // Needs a character at the cursor, which the loop in parseSequence() ensures. That loop also
    // keeps '|' and ')' away, while a lone ']' or '}' reaches the default case and stands for
    // itself.
    bool parseAtom(Node& node)
    {
        const char c = peek();
        if (c == '*' || c == '+' || c == '?' || (c == '{' && quantifierBraceAhead())) {
            return fail("nothing to repeat");
        }
        ++at_;
        switch (c) {
        case '^':
            node.kind = Node::Kind::LineStart;
            return true;
        case '$':
            node.kind = Node::Kind::LineEnd;
            return true;
        case '.':
            node.kind = Node::Kind::Bytes;
            node.bytes = ~(single('\n') | single('\r'));
            return true;
        case '(':
            return parseGroup(node);
        case '[':
            return parseClass(node);
        case '{':
            // Back to the brace, so that the reported position names it and not the character
            // after it.
            --at_;
            return fail("a '{' that begins no {n}, {n,} or {n,m}");
        case '\\': {
            bool isSet = false;
            node.kind = Node::Kind::Bytes;
            return parseEscape(node.bytes, isSet, false);
        }
        default:
            node.kind = Node::Kind::Bytes;
            node.bytes = single(static_cast<unsigned char>(c));
            return true;
        }
    }

    // A group leaves no node of its own: node becomes its content. Hence "(^)*" is accepted
    // although "^*" is not, because what gets repeated is then a sequence.
    bool parseGroup(Node& node)
    {
        if (!atEnd() && peek() == '?') {
            if (at_ + 1 < text_.size() && text_[at_ + 1] == ':') {
                at_ += 2;
            } else {
                return fail("look-arounds and named groups are not supported");
            }
        }
        if (!parseAlternatives(node)) {
            return false;
        }
        if (atEnd()) {
            return fail("a group is not closed");
        }
        ++at_;
        return true;
    }

    bool parseClass(Node& node)
    {
        node.kind = Node::Kind::Bytes;
        bool negated = false;
        if (!atEnd() && peek() == '^') {
            negated = true;
            ++at_;
        }
        ByteSet set;
        while (!atEnd() && peek() != ']') {
            ByteSet first;
            bool firstIsSet = false;
            if (!parseClassAtom(first, firstIsSet)) {
                return false;
            }
            // A '-' makes a range only between two atoms. In [a-] it stands before the ']' and is
            // read as a literal on the next round; in [-a] it is itself the first atom.
            if (at_ + 1 < text_.size() && peek() == '-' && text_[at_ + 1] != ']') {
                ++at_;
                ByteSet last;
                bool lastIsSet = false;
                if (!parseClassAtom(last, lastIsSet)) {
                    return false;
                }
                if (firstIsSet || lastIsSet) {
                    return fail("a range in a class cannot end in \\d, \\w or \\s");
                }
                // Past the test above both sets hold exactly one byte, and lowest() turns it back
                // into a number: [a-f] gives 97 and 102.
                const unsigned from = lowest(first);
                const unsigned to = lowest(last);
                if (from > to) {
                    return fail("a range in a class runs backwards");
                }
                set |= range(from, to);
            } else {
                set |= first;
            }
        }
        if (atEnd()) {
            return fail("a class is not closed");
        }
        ++at_;
        // The complement is taken over all 256 values, so [^a] accepts CR and LF as well, unlike
        // '.'.
        node.bytes = negated ? ~set : set;
        return true;
    }

    static unsigned lowest(const ByteSet& set)
    {
        for (unsigned byte = 0; byte < 256; ++byte) {
            if (set.test(byte)) {
                return byte;
            }
        }
        return 0;
    }

    bool parseClassAtom(ByteSet& bytes, bool& isSet)
    {
        const char c = peek();
        ++at_;
        if (c != '\\') {
            bytes = single(static_cast<unsigned char>(c));
            isSet = false;
            return true;
        }
        return parseEscape(bytes, isSet, true);
    }

    // After the backslash.
    bool parseEscape(ByteSet& bytes, bool& isSet, bool inClass)
    {
        if (atEnd()) {
            return fail("the pattern ends in a backslash");
        }
        const char c = peek();
        ++at_;
        // Holds for the first switch, whose cases return at once, and is withdrawn below for the
        // escapes that stand for a single byte.
        isSet = true;
        switch (c) {
        case 'd': bytes = digits(); return true;
        case 'D': bytes = ~digits(); return true;
        case 'w': bytes = wordBytes(); return true;
        case 'W': bytes = ~wordBytes(); return true;
        case 's': bytes = spaces(); return true;
        case 'S': bytes = ~spaces(); return true;
        default: break;
        }
        isSet = false;
        switch (c) {
        case 't': bytes = single('\t'); return true;
        case 'n': bytes = single('\n'); return true;
        case 'r': bytes = single('\r'); return true;
        case 'f': bytes = single('\f'); return true;
        case 'v': bytes = single('\v'); return true;
        case 'x': {
            // Each digit has its own bounds test, so a pattern that ends after "\x4" gets -1 for
            // the missing one and is refused. For "\x41" the digits give 4 * 16 + 1 = 65, an 'A'.
            const int high = at_ < text_.size() ? hexValue(text_[at_]) : -1;
            const int low = at_ + 1 < text_.size() ? hexValue(text_[at_ + 1]) : -1;
            if (high < 0 || low < 0) {
                return fail("\\x needs two hexadecimal digits");
            }
            at_ += 2;
            bytes = single(static_cast<unsigned char>(high * 16 + low));
            return true;
        }
        case '0':
            if (!atEnd() && peek() >= '0' && peek() <= '9') {
                return fail("octal escapes are not supported");
            }
            bytes = single('\0');
            return true;
        case 'b':
            if (inClass) {
                bytes = single('\b');
                return true;
            }
            return fail("\\b is not supported");
        default: break;
        }
        if ((c >= '1' && c <= '9')) {
            return fail("back-references are not supported");
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            --at_;
            return fail(std::string("unknown escape \\") + c);
        }
        bytes = single(static_cast<unsigned char>(c));
        return true;
    }

    // At a '{': true when a {n}, {n,} or {n,m} follows.
    bool quantifierBraceAhead() const
    {
        // Only looks ahead, at_ stays put. The first number is required and the second is not:
        // {3}, {3,} and {3,5} pass, while {,5} fails.
        std::size_t i = at_ + 1;
        const auto number = [&]() {
            const std::size_t start = i;
            while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9') {
                ++i;
            }
            return i > start;
        };
        if (!number()) {
            return false;
        }
        if (i < text_.size() && text_[i] == ',') {
            ++i;
            number();
        }
        return i < text_.size() && text_[i] == '}';
    }

    bool isQuantifierAhead() const
    {
        if (atEnd()) {
            return false;
        }
        const char c = peek();
        return c == '*' || c == '+' || c == '?' || (c == '{' && quantifierBraceAhead());
    }

    bool readCount(int& value)
    {
        long long count = 0;
        while (!atEnd() && peek() >= '0' && peek() <= '9') {
            count = count * 10 + (peek() - '0');
            // Tested after each digit, so count never exceeds 1000 * 10 + 9, however many digits
            // follow.
            if (count > kMaxPatternRepeat) {
                return fail("a count above " + std::to_string(kMaxPatternRepeat));
            }
            ++at_;
        }
        value = static_cast<int>(count);
        return true;
    }

    // Wraps the atom just parsed in a Repeat node, or leaves it alone when no quantifier follows.
    // The starting values 0 and -1 already describe '*', which therefore has no branch below.
    bool parseQuantifier(Node& atom)
    {
        if (!isQuantifierAhead()) {
            return true;
        }
        if (atom.kind == Node::Kind::LineStart || atom.kind == Node::Kind::LineEnd) {
            return fail("nothing to repeat");
        }
        int min = 0;
        int max = -1;
        const char c = peek();
        ++at_;
        if (c == '+') {
            min = 1;
        } else if (c == '?') {
            max = 1;
        } else if (c == '{') {
            if (!readCount(min)) {
                return false;
            }
            max = min;
            // No end test is needed before peek(), since quantifierBraceAhead() has already seen
            // the closing brace. {2} keeps max at 2, {2,} leaves it at -1 and {2,4} reads 4.
            if (peek() == ',') {
                ++at_;
                max = -1;
                if (peek() != '}' && !readCount(max)) {
                    return false;
                }
            }
            ++at_; // the '}'
            if (max >= 0 && max < min) {
                return fail("a {n,m} whose m is below its n");
            }
        }
        // The lazy form finds the same lines; only the matched part would differ.
        if (!atEnd() && peek() == '?') {
            ++at_;
        }
        if (isQuantifierAhead()) {
            return fail("a quantifier follows a quantifier");
        }
        Node repeat;
        repeat.kind = Node::Kind::Repeat;
        repeat.min = min;
        repeat.max = max;
        // The atom must move into the new node before it is overwritten, or its content would be
        // lost.
        repeat.parts.push_back(std::move(atom));
        atom = std::move(repeat);
        return true;
    }

    int here() const { return static_cast<int>(pattern_->program_.size()); }
    // Returns the new step's index rather than a reference, because program_ may reallocate at the
    // next push.
    int push(LinePattern::Op op, int next = 0, int bytes = 0)
    {
        pattern_->program_.push_back({op, next, bytes});
        return here() - 1;
    }

    void emit(const Node& node)
    {
        using Op = LinePattern::Op;
        switch (node.kind) {
        case Node::Kind::Bytes:
            pattern_->byteSets_.push_back(node.bytes);
            push(Op::Bytes, 0, static_cast<int>(pattern_->byteSets_.size()) - 1);
            return;
        case Node::Kind::LineStart:
            push(Op::LineStart);
            return;
        case Node::Kind::LineEnd:
            push(Op::LineEnd);
            return;
        case Node::Kind::Sequence:
            for (const Node& part : node.parts) {
                emit(part);
            }
            return;
        case Node::Kind::Either: {
            std::vector<int> jumps;
            for (std::size_t i = 0; i + 1 < node.parts.size(); ++i) {
                // The split's second way is known only once its alternative is laid out, and the
                // target of the jumps only after the last one, so both are filled in later. From
                // step 0, a|b becomes 0 Split to 3, 1 Bytes, 2 Jump to 4, 3 Bytes.
                const int split = push(Op::Split);
                emit(node.parts[i]);
                jumps.push_back(push(Op::Jump));
                pattern_->program_[static_cast<std::size_t>(split)].next = here();
            }
            emit(node.parts.back());
            for (int jump : jumps) {
                pattern_->program_[static_cast<std::size_t>(jump)].next = here();
            }
            return;
        }
        case Node::Kind::Repeat: {
            const Node& part = node.parts.front();
            for (int i = 0; i < node.min; ++i) {
                emit(part);
            }
            if (node.max < 0) {
                // The jump returns to the split, which offers another round or the way out: a*
                // becomes 0 Split to 3, 1 Bytes, 2 Jump to 0.
                const int split = push(Op::Split);
                emit(part);
                push(Op::Jump, split);
                pattern_->program_[static_cast<std::size_t>(split)].next = here();
                return;
            }
            std::vector<int> splits;
            // All these splits lead past the last copy, so skipping one optional copy skips the
            // rest. a{1,3} becomes 0 Bytes, 1 Split to 5, 2 Bytes, 3 Split to 5, 4 Bytes.
            for (int i = node.min; i < node.max; ++i) {
                splits.push_back(push(Op::Split));
                emit(part);
            }
            for (int split : splits) {
                pattern_->program_[static_cast<std::size_t>(split)].next = here();
            }
            return;
        }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
    LinePattern* pattern_ = nullptr;
};

std::shared_ptr<const LinePattern> LinePattern::compile(std::string_view pattern, std::string& error)
{
    return PatternCompiler(pattern).compile(error);
}

// Advances all possible matches together: current holds the Bytes steps waiting for the next byte,
// and following collects what is reachable from those that take it. It returns at the first Match
// reached, since where the match lies is not asked.
bool LinePattern::search(std::string_view line) const
{
    const std::size_t size = program_.size();
    std::vector<int> current;
    std::vector<int> following;
    std::vector<int> pending;
    current.reserve(size);
    following.reserve(size);
    // A step already reached at this position is not followed again: that bounds the
    // work per byte by the program's size, and ends loops of repeated empty parts.
    std::vector<std::uint64_t> reached(size, 0);
    // Starts at 1 because the marks start at 0. Raising it for each byte makes every old mark
    // stale without a pass over the vector.
    std::uint64_t position = 1;
    // Follows the steps that take no byte from pc at the position; true on a match.
    const auto follow = [&](std::vector<int>& states, int start, std::size_t at) {
        pending.push_back(start);
        while (!pending.empty()) {
            const int pc = pending.back();
            pending.pop_back();
            std::uint64_t& mark = reached[static_cast<std::size_t>(pc)];
            if (mark == position) {
                continue;
            }
            mark = position;
            const Step& step = program_[static_cast<std::size_t>(pc)];
            switch (step.op) {
            case Op::Bytes:
                states.push_back(pc);
                break;
            case Op::Split:
                pending.push_back(step.next);
                pending.push_back(pc + 1);
                break;
            case Op::Jump:
                pending.push_back(step.next);
                break;
            case Op::LineStart:
                if (at == 0) {
                    pending.push_back(pc + 1);
                }
                break;
            case Op::LineEnd:
                if (at == line.size()) {
                    pending.push_back(pc + 1);
                }
                break;
            case Op::Match:
                pending.clear();
                return true;
            }
        }
        return false;
    };
    // Runs before any byte is read, so an empty line can still match patterns such as "^$" or
    // "a*".
    if (follow(current, 0, 0)) {
        return true;
    }
    for (std::size_t at = 0; at < line.size(); ++at) {
        ++position;
        following.clear();
        const unsigned char byte = static_cast<unsigned char>(line[at]);
        for (int pc : current) {
            const Step& step = program_[static_cast<std::size_t>(pc)];
            // follow() puts nothing but Bytes steps into the list, so step.bytes is a valid index
            // here.
            if (byteSets_[static_cast<std::size_t>(step.bytes)].test(byte) && follow(following, pc + 1, at + 1)) {
                return true;
            }
        }
        // A match may begin at every byte.
        if (follow(following, 0, at + 1)) {
            return true;
        }
        std::swap(current, following);
    }
    return false;
}

} // namespace host
