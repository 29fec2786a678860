// Test helper: runs PyMOL headless (`pymol -cq`, ReferenceTool::Pymol) on a Python script, with the test's
// private folder as working directory, so that the files the script writes land there.
#pragma once

#include <string>

// Runs the script text; `output` gets what PyMOL printed. False when PyMOL could not be run or failed.
bool runPymolScript(const std::string& script, std::string& output);
