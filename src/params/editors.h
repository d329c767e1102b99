#pragma once
// What every editor of the three parameter pages works with.
class BoardSession;
class Dictionary;
class ParameterReads;
class WindowFrame;
struct Pages;
struct WorkingCopies;

struct EditorContext {
    BoardSession &board;
    Pages &pages;
    const WorkingCopies &copies;
    const Dictionary &texts;
    WindowFrame &frame;
    ParameterReads &reads;
};
