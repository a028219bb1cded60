// The part of the test support on the platform layer (Qt, widgets, no form of the program): the
// platform's seams and the reading of the PDF files it prints. The platform's and gua's tests
// link this part and core.h, which it includes; support.h includes it.
#pragma once

#include <string>

#include "core.h"

namespace zdtest {

// The platform's test seams back to their start, and the store's with them: modal runner
// scripts and headless running, the random source, the notices' capture and transient time,
// hot keys, the keyboard buffer, the browser opener, the printer hooks, the clipboard; the
// shots go to the build folder's shots. The test main of the programs on widgets runs it
// (through reset_seams() in those on the program) before and after each test; a new platform
// seam is added here and to the tables of tests/platform/seams_test and tests/frame/seams_test.
void reset_platform_seams();

// The text of a PDF file as pdftotext reads it, pages ending in form feeds: in reading order,
// or as laid out on the page (columns kept). Fails the test (and gives "") when it cannot.
enum class PdfLines { Flowing, AsLaidOut };
std::string pdf_text(const fs::path& pdf, PdfLines lines = PdfLines::Flowing);
// A text with the "fi" and "fl" ligatures that pdftotext gives spelled out.
std::string spelled_out(std::string text);
// A text with every run of blanks and line ends as one blank and the ligatures spelled out, so
// that a PDF's wrapped lines compare with the text printed.
std::string squeezed(std::string text);

}  // namespace zdtest
