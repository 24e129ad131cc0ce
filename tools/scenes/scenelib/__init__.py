# The scene builder's library: record builders, the tables, and one module per kind of generated file.
# tools/scenes/build.py is the entry point.
