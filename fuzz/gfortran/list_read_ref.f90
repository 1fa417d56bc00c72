! Reads each record of standard input as the checks of list_read_ours do and
! prints, per check, "N" (end of input), "E" (read error) or "0 <value>"
! (doubles and singles as the hexadecimal bits, integers in decimal).
program list_read_ref
  implicit none
  character(len=4000) :: line
  integer :: ios, i4
  real(8) :: d, d2
  real(4) :: r
  do
    read (*, '(A)', iostat=ios) line
    if (ios /= 0) exit
    d = 0; read (line, *, iostat=ios) d
    call put8(ios, d)
    r = 0; read (line, *, iostat=ios) r
    call put4(ios, r)
    i4 = 0; read (line, *, iostat=ios) i4
    call puti(ios, i4)
    d = 0; d2 = 0; read (line, '(2F6.2)', iostat=ios) d, d2
    call put8(ios, d); call put8(ios, d2)
    d = 0; read (line, '(E12.4)', iostat=ios) d
    call put8(ios, d)
    i4 = 0; read (line, '(I8)', iostat=ios) i4
    call puti(ios, i4)
    write (*, '(A)') '|'
  end do
contains
  subroutine status(ios)
    integer, intent(in) :: ios
    if (ios < 0) write (*, '(A)', advance='no') 'N '
    if (ios > 0) write (*, '(A)', advance='no') 'E '
  end subroutine
  subroutine put8(ios, x)
    integer, intent(in) :: ios
    real(8), intent(in) :: x
    call status(ios)
    if (ios == 0) write (*, '(A,Z16.16,A)', advance='no') '0 ', transfer(x, 0_8), ' '
  end subroutine
  subroutine put4(ios, x)
    integer, intent(in) :: ios
    real(4), intent(in) :: x
    call status(ios)
    if (ios == 0) write (*, '(A,Z8.8,A)', advance='no') '0 ', transfer(x, 0), ' '
  end subroutine
  subroutine puti(ios, k)
    integer, intent(in) :: ios, k
    call status(ios)
    if (ios == 0) write (*, '(A,I0,A)', advance='no') '0 ', k, ' '
  end subroutine
end program
