"""The two fraction constants as (numerator, denominator) before reduction."""

FRACTIONS = [(45000000, 1), (4600000000, 96)]
