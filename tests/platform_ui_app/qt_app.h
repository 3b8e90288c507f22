// One QApplication for the whole test program, created on first use.
#pragma once

class QApplication;

QApplication& TestApplication();
