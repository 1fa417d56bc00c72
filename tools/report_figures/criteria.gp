# Schematic figures of the grading criteria shown on the program parameter
# page of the scan report. Run from the repository root:
#   gnuplot tools/report_figures/criteria.gp
# It rewrites install/reporting/source/content/misc/Crit_noise.png and
# Crit_fit.png (the committed copies are the output of this script).
set terminal pngcairo size 640,400 font 'DejaVu Sans,11'
set encoding utf8
set samples 500
set grid
set key off
set yrange [-0.05:1.15]
set ytics 0,0.25,1
set ylabel 'Confidence index'

# Signal-to-noise ratio: 0 below the threshold, a linear ramp between the
# threshold and severity times the threshold, 1 above (severity 3 drawn).
thc = 1.0
alpha = 3.0
noise(x) = x < thc ? 0 : (x < alpha*thc ? x/(thc*(alpha-1)) + 1/(1-alpha) : 1)
set output './install/reporting/source/content/misc/Crit_noise.png'
set xrange [0:4.5]
set xtics ('0' 0, '{/Symbol Q}_C' thc, '{/Symbol a}{/Symbol Q}_C' alpha*thc)
set xlabel 'Signal to noise ratio {/Symbol Q}'
set title 'Rejection tolerance: signal to noise'
set arrow 1 from thc,-0.05 to thc,1.1 nohead dt 2 lc rgb '#888888'
set arrow 2 from alpha*thc,-0.05 to alpha*thc,1.1 nohead dt 2 lc rgb '#888888'
plot noise(x) lw 3 lc rgb '#1f4e9c'

# Goodness of the attenuation fit: 1 - error/threshold, 0 past the threshold.
unset arrow
fit_index(x) = x < thc ? 1 - x/thc : 0
set output './install/reporting/source/content/misc/Crit_fit.png'
set xrange [0:1.5]
set xtics ('0' 0, '{/Symbol Q}_C' thc)
set xlabel 'Standard error of the fitted b, {/Symbol Q} (%)'
set title 'Rejection tolerance: goodness of the attenuation fit'
set arrow 1 from thc,-0.05 to thc,1.1 nohead dt 2 lc rgb '#888888'
plot fit_index(x) lw 3 lc rgb '#9c1f1f'
unset output
