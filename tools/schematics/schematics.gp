# Schematics shown by the calculation dialogs of the ultrasonic window, written
# as 480 x 240 PNGs into the current folder (the installation's lib/):
#   gnuplot schematics.gp        (run from install/lib; the PNGs are kept in the repository)
# Each picture is a sketch of the quantity the dialog asks for, not data.
set terminal pngcairo size 480,240 font "Sans,9"
set border 3
set xtics nomirror format ""
set ytics nomirror format ""
set key off
set samples 400

# Dilatation on heating and cooling: four temperatures bound the straight
# branches on each (H1..H4 heating, C1..C4 cooling).
set output "FractTransDilato.png"
set title "Dilatometry: branches H1-H4 (heating), C1-C4 (cooling)"
set xlabel "Temperature"
set ylabel "Dilatation"
set xrange [0:10]
set yrange [0:10]
heat(x) = x < 5 ? 0.8*x : (x < 7 ? 4 - 1.2*(x-5) : 1.6 + 0.9*(x-7))
cool(x) = x < 3 ? 0.8*x + 1.0 : (x < 5 ? 3.4 - 0.6*(x-3) : 2.2 + 0.9*(x-5))
set arrow 1 from 1,graph 0 to 1,graph 0.25 nohead dt 2
set arrow 2 from 4,graph 0 to 4,graph 0.25 nohead dt 2
set arrow 3 from 7.5,graph 0 to 7.5,graph 0.25 nohead dt 2
set arrow 4 from 9.5,graph 0 to 9.5,graph 0.25 nohead dt 2
set label 1 "H1" at 1,0.4 center
set label 2 "H2" at 4,0.4 center
set label 3 "H3" at 7.5,0.4 center
set label 4 "H4" at 9.5,0.4 center
set label 5 "C1" at 0.5,9.4 center
set label 6 "C2" at 2.5,9.4 center
set label 7 "C3" at 6,9.4 center
set label 8 "C4" at 9,9.4 center
plot heat(x) lw 2 lc rgb "red", cool(x) lw 2 lc rgb "blue"
unset arrow
unset label

# Velocity against temperature on cooling: C1, C2 fix the offset, C3, C4 the
# lever rule between the two phases.
set output "FractTransVelocity.png"
set title "Velocity: offset at C1, C2; lever rule C3 to C4"
set ylabel "Velocity"
vgam(x) = 6 - 0.25*x
valp(x) = 8.5 - 0.25*x
meas(x) = x < 4 ? valp(x) : (x > 6 ? vgam(x) : valp(x) + (vgam(x) - valp(x))*(x-4)/2)
set label 1 "C1" at 1,0.5 center
set label 2 "C2" at 9,0.5 center
set label 3 "C3" at 4,0.5 center
set label 4 "C4" at 6,0.5 center
plot meas(x) lw 2 lc rgb "black", valp(x) dt 2 lc rgb "blue", vgam(x) dt 2 lc rgb "red"
unset label

# Recrystallisation from velocity, three steps over time.
set xlabel "Time"
set output "FractTransRex1.png"
set title "Step 1: C1 start, C2 time of the minimum"
set ylabel "Velocity"
rex(x) = x < 2.5 ? 8 - 1.2*x : 5 + 3/(1 + exp(-(x-6)/0.8))
set label 1 "C1" at 0.2,0.5 center
set label 2 "C2" at 2.5,0.5 center
plot rex(x) lw 2 lc rgb "black"
set output "FractTransRex2.png"
set title "Step 2: C3, C4 bound the rise of the velocity"
set label 3 "C3" at 4.5,0.5 center
set label 4 "C4" at 8,0.5 center
plot rex(x) lw 2 lc rgb "black", 5 dt 2 lc rgb "red", 8 dt 2 lc rgb "blue"
unset label
set output "FractTransRex3.png"
set title "Step 3: fraction from 0 at C3 to 1 at C4"
set ylabel "Fraction"
set yrange [-0.1:1.1]
plot 1/(1 + exp(-(x-6)/0.8)) lw 2 lc rgb "black"

# Grain-size calibration: attenuation against grain size for the calibrated
# formulas, measured on cobalt.
set output "GrainSize_coblat.png"
set title "Cobalt calibration: attenuation against grain size"
set xlabel "Grain size"
set ylabel "Attenuation"
set xrange [0:10]
set yrange [0:10]
plot 0.09*x**2 + 0.4*x lw 2 lc rgb "black", \
     "-" with points pt 7 lc rgb "red"
1 0.6
3 2.1
5 4.1
7 7.4
9 10.2
e
