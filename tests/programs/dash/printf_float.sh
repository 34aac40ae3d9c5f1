# The printf builtin with floating-point conversions.
printf '%f\n' 1.5
printf '%.2f %.0f %.3e\n' 3.14159 2.5 12345.678
printf '%g %g %g\n' 0.0001 100000 1e20
printf '%8.3f|%-8.2f|%+f\n' 3.14159 2.5 1
printf '%f\n' -0.125
