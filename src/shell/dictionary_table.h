#pragma once
// Which dictionary line goes straight into which control. Every caption and item text that the
// dictionary sets is listed here (or, for the few composed texts, in the loader next to it).
#include <QString>
#include <vector>

struct DictionaryTarget {
    int line;
    const char *control;   // objectName of the control
    int item;              // -1: the control's caption; 0..: that item of a list
};

// Lines that set a caption or an item as they stand.
const std::vector<DictionaryTarget> &dictionaryTargets();

// Run-time captions set after the last line, so that no design text stays visible before the
// monitor overwrites them.
struct RunTimeCaption {
    const char *control;
    QString text;
};
class Dictionary;
std::vector<RunTimeCaption> runTimeCaptions(const Dictionary &texts);
