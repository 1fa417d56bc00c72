# Sphinx configuration of the scan report. The program writes conf.py as two
# lines that define project_name and release_version, followed by this file.

def _latex_text(text):
    """The text as LaTeX source that prints it unchanged."""
    table = {
        '\\': r'\textbackslash{}',
        '&': r'\&',
        '%': r'\%',
        '$': r'\$',
        '#': r'\#',
        '_': r'\_',
        '{': r'\{',
        '}': r'\}',
        '~': r'\textasciitilde{}',
        '^': r'\textasciicircum{}',
        "'": r'\textquotesingle{}',
        '`': r'\textasciigrave{}',
        '"': r'\textquotedbl{}',
    }
    return ''.join(table.get(c, c) for c in text)


project = project_name
author = 'KOLVA'
copyright = 'KOLVA'
release = release_version.strip()
version = release

extensions = ['sphinx.ext.mathjax']
root_doc = 'index'
master_doc = 'index'
source_suffix = '.rst'
# The material page is included by the program parameter page.
exclude_patterns = ['material-param.rst']
numfig = False
pygments_style = 'sphinx'
# Names in the pages print as typed (no typographic quotes).
smartquotes = False

# HTML output.
html_theme = 'alabaster'
html_title = project_name

# LaTeX output: build/latex/output.tex, made into output.pdf by xelatex, so
# that names in Greek, Chinese or Japanese print as typed. The Noto CJK faces
# hold Latin, Greek and CJK characters alike (XeTeX has no font fallback).
# Sphinx inserts the title and author as LaTeX source, so they are escaped.
latex_engine = 'xelatex'
latex_documents = [
    # toctree_only: the index holds only the table of contents and no title,
    # so without it the first page's heading would become the document title
    # and be lost as a chapter.
    (root_doc, 'output.tex', _latex_text(project_name), _latex_text(author), 'manual', True),
]
latex_elements = {
    'papersize': 'a4paper',
    'pointsize': '10pt',
    # Figures stay where the text puts them: the pages speak of "the figure
    # below".
    'figure_align': 'H',
    'fontpkg': r'''
\setmainfont{Noto Serif CJK SC}
\setsansfont{Noto Sans CJK SC}
\setmonofont{Noto Sans Mono CJK SC}
''',
}
