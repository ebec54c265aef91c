#pragma once

#include <QString>

// A caption as it reads once its accelerator marks are taken out: "&&" is one "&", and a
// single "&" only marks the letter after it.
QString WithoutAccelMarks(const QString& caption);
