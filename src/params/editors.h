#pragma once
// What every editor of the three parameter pages works with.
class BoardSession;
class Dictionary;
class ParameterReads;
class WindowFrame;
struct Pages;

struct EditorContext {
    BoardSession &board;
    Pages &pages;
    const Dictionary &texts;
    WindowFrame &frame;
    ParameterReads &reads;
};
