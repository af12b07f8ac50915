import java.util.Objects;

// record（Java 16+）：不可变的数据载体，自动生成构造器、访问器、equals、hashCode、toString
public record Point(double x, double y) {
    public static final Point ORIGIN = new Point(0, 0);

    // 紧凑构造器：只写校验，字段赋值由编译器补上
    public Point {
        if (Double.isNaN(x) || Double.isNaN(y))
            throw new IllegalArgumentException("坐标不能是 NaN");
    }

    public double distanceTo(Point other) {
        Objects.requireNonNull(other);
        return Math.hypot(x - other.x, y - other.y);
    }

    public Point withX(double newX) {
        return new Point(newX, y);
    }
}

// var p = new Point(3, 4);
// p.x();                        // 3.0（访问器没有 get 前缀）
// p.distanceTo(Point.ORIGIN);   // 5.0
// p.equals(new Point(3, 4));    // true
// 记录模式（Java 21）：if (obj instanceof Point(var x, var y)) { ... }
