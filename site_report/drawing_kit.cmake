# The SVG writer and the drawing kit of site-report, relative to this folder:
# the sources of the library and the files of their tests.
set(SITE_REPORT_DRAWING_KIT_SOURCES svg_writer.cc drawing_kit.cc)
set(SITE_REPORT_DRAWING_KIT_TESTS svg_writer_test.cc drawing_kit_test.cc)
