#pragma once
// A text that the form family makes wider or taller than designed gets the room it needs, while
// fields and buttons keep theirs.

class QLabel;
class QWidget;

namespace vexmar {

// Every one-line label of the window shows its whole text clear of the other controls and of
// its group box's frame. One too narrow for its text grows into the free space beside it,
// keeping its aligned edge where there is room for that; one whose text would touch the frame
// above it moves down, as far as the control below leaves room. Labels whose aligned edges were
// lined up stay lined up. A trailing space, which draws nothing, may be cut.
void FitLabelsToText(QWidget& window);

// A label as large as its one line of text plus a margin of 4 pixels, the text at the top left.
void SizeToText(QLabel& label);

// A label at least as wide as its text, keeping its height.
void WidenToText(QLabel& label);

// A word-wrapped label too small for its text grows to show all of it, and everything below it
// on the page, the page included, moves down or grows with it.
void GrowParagraphsToFit(QWidget& page);

} // namespace vexmar
