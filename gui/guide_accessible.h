#pragma once
// The guide in the help window as a screen reader needs it: a read-only text it can read line
// by line and from the caret to the end. Qt reports a text browser as a label, which Orca
// reads as the one word "label" and never as text.

class QAccessibleInterface;
class QTextBrowser;

QAccessibleInterface* guide_accessible(QTextBrowser* browser);
